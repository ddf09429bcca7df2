/*
 * Holds the German wordings of the operation dialog as shared constants, shown as they stand or
 * filled in by a printf-style formatter. Characters beyond ASCII are written as hex escapes, which
 * fixes their Windows-1252 bytes whatever encoding the source is saved in. A text with a percent
 * sign is a format, so its arguments must match it in type and order.
 */
#pragma once

// Texts the operations show in the operation dialog, in Windows-1252.
namespace kalvoran::optext {

inline constexpr char kStartSerial[] = "starte V24-Treiber";
inline constexpr char kStartDde[] = "starte DDEML-Treiber";
inline constexpr char kConnected[] = "Verbindung zur TK-Anlage besteht";
inline constexpr char kInterrupted[] = "Die Verbindung zur TK-Anlage wurde unterbrochen";
inline constexpr char kRefused[] = "Verbindungwunsch wurde abgewiesen";
inline constexpr char kFinish[] = "Beenden";
inline constexpr char kCancel[] = "Abbrechen";

// %s needs a C string, while kCallProgress takes a single character at the same place, so the two
// formats can't share an argument list. %3d pads to three places but doesn't cut: 7 gets two
// leading spaces, 1000 stays whole.
inline constexpr char kChargeProgress[] = "Lese %sAnlage; Datensatz Nr %3d";
inline constexpr char kIncompatible[] = "Datens\xE4tze nicht kompartiebel";
inline constexpr char kChargesEmpty[] = "Geb\xFChrenspeicher der TK-Anlage leer";
// RecordDeletion shows this only when each exchange it asked has carried the deletion out.
inline constexpr char kChargesDeleted[] = "Geb\xFChrendatens\xE4tze gel\xF6scht";
// A deletion that not every exchange carried out.
inline constexpr char kDeletedInAOnly[] = "Gel\xF6scht in TK-Anlage A, nicht in B";
inline constexpr char kDeletedInBOnly[] = "Gel\xF6scht in TK-Anlage B, nicht in A";
inline constexpr char kNotDeleted[] = "In der TK-Anlage nicht gel\xF6scht";
// More records than the charge container has room for.
inline constexpr char kChargesFull[] = "Geb\xFChrendatenspeicher voll, weitere Datens\xE4tze nicht gelesen";

// A records reply came back with impossible dates or times again and again.
inline constexpr char kGarbled[] = "Datens\xE4tze gest\xF6rt empfangen";

inline constexpr char kCallProgress[] = "Lese %c-Anlage; Datensatz Nr %3d";
inline constexpr char kCallsEmpty[] = "Anrufspeicher der TK-Anlage leer";
inline constexpr char kCallsDeleted[] = "Anrufdatens\xE4tze gel\xF6scht";
inline constexpr char kCallsFull[] = "Anrufdatenspeicher voll, weitere Datens\xE4tze nicht gelesen";

// Charge records come first, calls second; both are int, so swapped arguments would still compile
// and show the wrong counts.
inline constexpr char kStatistics[] = "Geb\xFChren-S\xE4tze %d, Arufe %d";
inline constexpr char kReadingVersion[] = "lese EPROM-Version";
inline constexpr char kVersion[] = "Version der Anlage ist %s";
inline constexpr char kReadingType[] = "lese Anlagentyp";
inline constexpr char kCodeSet[] = "Kennwort gesetzt";
inline constexpr char kCodeRefused[] = "Kennwort abgelehnt";
inline constexpr char kCodeCleared[] = "Kennwort gel\xF6scht";

inline constexpr char kSpeedDialWritten[] = "Kurzwahldaten in die TK-Anage geschrieben";
inline constexpr char kSpeedDialRefused[] = "Schreiben der KW wurde abgewiesen";
inline constexpr char kSpeedDialFailed[] = "Fehler beim schreiben der Kurzwahldaten";
inline constexpr char kSpeedDialNone[] = "Keine Kurzwahlziel vorhanden";
// Speed-dial numbers outside 100..299 have no position in the exchange.
inline constexpr char kSpeedDialSkipped[] = "Nicht geschrieben (Kurzwahl au\xDF"
                                            "erhalb 100-299): ";
// The literal is split after \xF6 because a hex escape takes in every hex digit that follows: the
// c of "chstens" would otherwise be read as part of it.
inline constexpr char kSpeedDialUnsendable[] = "Nicht w\xE4hlbar (nur Ziffern, # und *, h\xF6"
                                               "chstens 24): ";
// The reply's first position, the position asked for.
inline constexpr char kSpeedDialWrongPosition[] =
    "Die TK-Anlage meldete Position %u statt %u; Lesen abgebrochen";

inline constexpr char kReadingPortSettings[] = "lese Port-Einstellungen";
inline constexpr char kReadingNumbers[] = "lese Rufnummern";
inline constexpr char kReadingFactors[] = "lese Geb\xFChrenfaktoren";
inline constexpr char kReadingB[] = "lese Daten B-Anlage";

} // namespace kalvoran::optext
