#include "data/DataFileCommands.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "data/AnrDaten.h"
#include "data/AsciiExport.h"
#include "data/AutosaveName.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesDialog.h"
#include "data/SaveChargesRange.h"
#include "shell/settings/Grundeinst.h"
#include "shell/util/Clock.h"
#include "shell/util/FileDialog.h"
#include "shell/util/MessageBox.h"

namespace kalvoran {

namespace {

template <std::size_t N> void KennungSetzen(std::array<char, N>& kennung, const char* text) {
    kennung.fill(0);
    std::memcpy(kennung.data(), text, std::min(N - 1, std::strlen(text)));
}

std::span<const GebSatz> InGebrauch(const GebDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, GebDaten::kKapazitaet)};
}

std::span<const AnrSatz> InGebrauch(const AnrDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, AnrDaten::kKapazitaet)};
}

bool Schreiben(const std::string& pfad, std::string_view bytes) {
    if (auto fehler = DateiSchreiben(pfad, bytes)) {
        MeldungZeigen(*fehler);
        return false;
    }
    return true;
}

} // namespace

bool LoadDataFileAt(const std::string& pfad, DatenArt art) {
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        MeldungZeigen(*inhalt.Fehler);
        return false;
    }
    const LadeErgebnis l = LoadDataFile(inhalt.Bytes, art);
    if (l.Beschaedigt)
        MeldungZeigen(Meldung{meldung::kBeschaedigt, meldung::kFehler, pfad, l.Uebernommen, l.Angegeben});
    return l.Geladen;
}

bool OpenDataFile(DatenArt art, void* owner) {
    Grundeinst& g = Settings();
    const bool geb = art == DatenArt::Gebuehren;
    FileDialogRequest anfrage;
    anfrage.owner = owner;
    anfrage.save = false;
    anfrage.fileName = geb ? g.GebFile : g.AnrFile;
    anfrage.filters = geb ? filters::Charges() : filters::Calls();
    anfrage.defaultExtension = geb ? "GDS" : "ANR";
    anfrage.initialDirectory = g.WorkPath;
    std::string pfad;
    if (!CurrentFileDialogService().Run(anfrage, &pfad))
        return false;
    if (!LoadDataFileAt(pfad, art))
        return false;
    (geb ? g.GebFile : g.AnrFile) = pfad;
    return true;
}

bool AutosaveCharges() {
    Grundeinst& g = Settings();
    GebDaten& d = GlobalGebDaten();
    const std::string name = AutosaveName(g.WorkPath, CurrentClock().Now(), !g.FwzKz.empty());
    g.GebFile = name;
    if (FileExists(name, 1, 0))
        return false;
    KennungSetzen(d.Kennung, kGebKennung);
    return Schreiben(name, GebDateiBytes(InGebrauch(d)));
}

bool SaveCharges(void* owner) {
    Grundeinst& g = Settings();
    GebDaten& d = GlobalGebDaten();
    if (d.Anzahl == 0) {
        MsgBoxId(meldung::kSpeicherLeer, meldung::kFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    SaveChargesAnfrage anfrage{owner, g.GebFile, g.WorkPath, d.VonDatum, d.BisDatum};
    SaveChargesWahl wahl;
    if (!CurrentSaveChargesDialogService().Run(anfrage, &wahl))
        return false;
    // A wrong range is reported and the save goes on with the range as it was.
    if (const int fehler = ZeitraumPruefen(wahl.felder)) {
        MsgBoxId(fehler, meldung::kFehler, MB_OK | MB_ICONERROR);
    } else {
        d.VonDatum = VonDatumAus(wahl.felder);
        d.BisDatum = BisDatumAus(wahl.felder);
    }
    const SpeicherErgebnis r = SaveChargesRange(d, wahl.pfad, wahl.modus);
    MeldungenZeigen(r.Hinweise);
    if (!r.Geschrieben)
        return false;
    g.GebFile = wahl.pfad;
    if (wahl.ascii)
        ExportChargesAscii(wahl.pfad);
    return true;
}

bool SaveCalls() {
    AnrDaten& a = GlobalAnrDaten();
    if (a.Anzahl == 0)
        return false;
    const std::string& pfad = Settings().AnrFile;
    KennungSetzen(a.Kennung, kAnrKennung);
    if (!Schreiben(pfad, AnrDateiBytes(InGebrauch(a))))
        return false;
    ExportCallsAscii();
    return true;
}

bool ExportChargesAscii(const std::string& gebPfad) {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(gebPfad, ".Asc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, GebAsciiText(GlobalGebDaten(), static_cast<char>(g.AsciiTrenner), g.PTTFaktor));
}

bool ExportCallsAscii() {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(g.AnrFile, ".Anc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, AnrAsciiText(GlobalAnrDaten(), static_cast<char>(g.AsciiTrenner)));
}

} // namespace kalvoran
