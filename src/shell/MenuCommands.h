#pragma once

namespace kalvoran::command {

// Command ids of the main menu and the toolbar (the numbers of the resource
// menu; the status-bar help text of each is the string with the same id).
inline constexpr int Grundeinstellungen = 40200;
inline constexpr int Anrufliste = 40201;
inline constexpr int Gebuehrenerfassung = 40202;
inline constexpr int Telefonbuch = 40203;
inline constexpr int TelbListe = 40204;
inline constexpr int TelbNotebook = 40205;
inline constexpr int Provider = 40206;
inline constexpr int CityPlus = 40207;
inline constexpr int InterneTeilnehmer = 40208;
inline constexpr int Avon = 40209;
inline constexpr int Hilfethemen = 40210;
inline constexpr int Info = 40211;
inline constexpr int Statusbar = 40212;
inline constexpr int Visible = 40213;
inline constexpr int Flat = 40214;
inline constexpr int LabelIcons = 40215;
inline constexpr int Beenden = 40227;
inline constexpr int GebLesen = 40229;
inline constexpr int GebLoeschen = 40230;
inline constexpr int AnrLesen = 40231;
inline constexpr int AnrLoeschen = 40232;
// Not one of the original commands: download, save, verify, then delete.
inline constexpr int GebSichernLoeschen = 40382;
// Not one of the original commands: the charges of a period from the archive.
inline constexpr int AusDemArchivOeffnen = 40383;
inline constexpr int Projekte = 40233;
inline constexpr int TipOfTheDay = 40237;
inline constexpr int EpromVersion = 40238;
inline constexpr int HilfeUeberHilfe = 40239;
inline constexpr int FwzCode = 40240;
inline constexpr int FernabfrageBeenden = 40241;
inline constexpr int GebStatistik = 40249;

} // namespace kalvoran::command
