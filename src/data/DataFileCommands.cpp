#include "data/DataFileCommands.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/AtomicFile.h"
#include "base/Clock.h"
#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/AnrDaten.h"
#include "data/AsciiExport.h"
#include "data/AutosaveName.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesDialog.h"
#include "data/SaveChargesRange.h"
#include "data/VerifySavedFile.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

template <std::size_t N> void KennungSetzen(std::array<char, N>& kennung, const char* text) {
    kennung.fill(0);
    std::memcpy(kennung.data(), text, std::min(N - 1, std::strlen(text)));
}

std::span<const GebSatz> InUse(const GebDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, GebDaten::kCapacity)};
}

std::span<const AnrSatz> InUse(const AnrDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, AnrDaten::kCapacity)};
}

bool Schreiben(const std::string& pfad, std::string_view bytes) {
    if (auto fehler = DateiSchreiben(pfad, bytes)) {
        ShowMessage(*fehler);
        return false;
    }
    return true;
}

constexpr DatenArt ArtOf(const GebDaten&) {
    return DatenArt::Charges;
}
constexpr DatenArt ArtOf(const AnrDaten&) {
    return DatenArt::Anrufe;
}

template <class Container> bool LoadInto(const std::string& pfad, Container& daten) {
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        ShowMessage(*inhalt.Fehler);
        return false;
    }
    const LoadResult l = LoadDataFile(inhalt.Bytes, daten);
    if (l.Beschaedigt)
        ShowMessage(DamagedMessage(l, pfad));
    // The container now holds the file's records, not the downloaded ones.
    if (l.Geladen) {
        daten.marks.unsaved = false;
        daten.marks.cutShort.reset();
    }
    return l.Geladen;
}

template <class Container> bool OpenInto(Container& daten, void* owner) {
    Grundeinst& g = Settings();
    const bool geb = ArtOf(daten) == DatenArt::Charges;
    FileDialogRequest anfrage;
    anfrage.owner = owner;
    anfrage.save = false;
    anfrage.fileName = geb ? g.GebFile : g.AnrFile;
    anfrage.filters = geb ? filters::Charges() : filters::Calls();
    anfrage.defaultExtension = geb ? "GDS" : "ANR";
    anfrage.initialDirectory = g.WorkPath;
    // A load replaces the container, even when it then fails on an empty file.
    if (!SaveBeforeReplacing(daten, owner))
        return false;
    std::string pfad;
    if (!CurrentFileDialogService().Run(anfrage, &pfad))
        return false;
    if (!LoadInto(pfad, daten))
        return false;
    (geb ? g.GebFile : g.AnrFile) = pfad;
    return true;
}

// The automatic save never replaces a file, also when another program saves
// at the same moment: today's name, else the next free one of the day. The
// file it used becomes *name; says so when today's name was taken.
bool AutosaveUnderFreeName(const char* extension, std::string_view bytes, std::string* name) {
    const Grundeinst& g = Settings();
    const LocalDateTime heute = CurrentClock().Now();
    const bool fern = !g.FwzKz.empty();
    const std::string erster = AutosaveName(g.WorkPath, heute, fern, 1, extension);
    *name = erster;
    if (auto fehler = CreateDirectory(g.WorkPath, erster)) {
        ShowMessage(*fehler);
        return false;
    }
    const AutosaveAnlage a = AutosaveCreate(CurrentFileWriter(), g.WorkPath, heute, fern, extension, bytes);
    *name = a.name;
    switch (a.result) {
    case FileWriter::Creation::Created:
        if (a.nummer > 1)
            MsgBoxFmt(message::kOtherName, message::kInfo, MB_OK | MB_ICONINFORMATION, erster.c_str(),
                      name->c_str());
        return true;
    case FileWriter::Creation::Taken:
        ShowMessage(Message{message::kErzeugen, message::kFehler, erster});
        return false;
    case FileWriter::Creation::Failed:
        break;
    }
    const int text = a.fehler.stage == WriteFailure::Stage::Create ? message::kErzeugen : message::kSchreiben;
    ShowMessage(Message{text, message::kFehler, *name, 0, 0, a.fehler.reason});
    return false;
}

// A saved file counts only once it reads back as written: the exchange's
// records may be deleted next, on the strength of this file.
bool Geprueft(const SavedFileCheck& p) {
    if (!p.Gleich)
        ShowMessageBox(p.Difference, LoadStr(message::kFehler), MB_OK | MB_ICONERROR);
    return p.Gleich;
}

} // namespace

bool LoadDataFileAt(const std::string& pfad, GebDaten& geb) {
    return LoadInto(pfad, geb);
}

bool LoadDataFileAt(const std::string& pfad, AnrDaten& anr) {
    return LoadInto(pfad, anr);
}

bool OpenDataFile(GebDaten& geb, void* owner) {
    return OpenInto(geb, owner);
}

bool OpenDataFile(AnrDaten& anr, void* owner) {
    return OpenInto(anr, owner);
}

bool AutosaveCharges(GebDaten& d) {
    Grundeinst& g = Settings();
    KennungSetzen(d.Kennung, kGebKennung);
    std::string name;
    const bool ok = AutosaveUnderFreeName(".Gds", GebDateiBytes(InUse(d)), &name) &&
                    Geprueft(VerifyChargeFile(name, InUse(d)));
    g.GebFile = name;
    if (ok) {
        d.marks.unsaved = false;
        d.marks.unverified = false;
    }
    return ok;
}

bool AutosaveCalls(AnrDaten& a) {
    if (a.Anzahl == 0)
        return false;
    KennungSetzen(a.Kennung, kAnrKennung);
    std::string name;
    if (!AutosaveUnderFreeName(".ANR", AnrDateiBytes(InUse(a)), &name) ||
        !Geprueft(VerifyCallFile(name, InUse(a))))
        return false;
    Settings().AnrFile = name;
    a.marks.unsaved = false;
    a.marks.unverified = false;
    return true;
}

bool SaveCharges(GebDaten& d, void* owner) {
    Grundeinst& g = Settings();
    if (d.Anzahl == 0) {
        MsgBoxId(message::kSpeicherLeer, message::kFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    SaveChargesRequest anfrage{owner, g.GebFile, g.WorkPath, d.VonDatum, d.BisDatum};
    SaveChargesChoice wahl;
    if (!CurrentSaveChargesDialogService().Run(anfrage, &wahl))
        return false;
    // A wrong range is reported and the save goes on with the range as it was.
    if (const int fehler = CheckPeriod(wahl.fields)) {
        MsgBoxId(fehler, message::kFehler, MB_OK | MB_ICONERROR);
    } else {
        d.VonDatum = VonDatumAus(wahl.fields);
        d.BisDatum = BisDatumAus(wahl.fields);
    }
    const SaveResult r = SaveChargesRange(d, wahl.pfad, wahl.mode);
    ShowMessages(r.Notices);
    if (!r.Written)
        return false;
    g.GebFile = wahl.pfad;
    // Records left outside the chosen range still exist nowhere else.
    if (r.Complete) {
        d.marks.unsaved = false;
        // Verified only when the file holds exactly what is in memory (not
        // when the records were added to an older file).
        if (VerifyChargeFile(wahl.pfad, InUse(d)).Gleich)
            d.marks.unverified = false;
    }
    if (wahl.ascii)
        ExportChargesAscii(d, wahl.pfad);
    return true;
}

bool SaveCalls(AnrDaten& a) {
    if (a.Anzahl == 0)
        return false;
    const std::string& pfad = Settings().AnrFile;
    KennungSetzen(a.Kennung, kAnrKennung);
    if (!Schreiben(pfad, AnrDateiBytes(InUse(a))))
        return false;
    a.marks.unsaved = false;
    if (VerifyCallFile(pfad, InUse(a)).Gleich)
        a.marks.unverified = false;
    ExportCallsAscii(a);
    return true;
}

bool ExportChargesAscii(const GebDaten& geb, const std::string& gebPfad) {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(gebPfad, ".Asc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, GebAsciiText(geb, static_cast<char>(g.AsciiTrenner), g.PTTFaktor));
}

bool ExportCallsAscii(const AnrDaten& anr) {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(g.AnrFile, ".Anc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, AnrAsciiText(anr, static_cast<char>(g.AsciiTrenner)));
}

namespace {

// Charges are saved through the save dialog; calls under a new name of the
// day, as AnrFile may be an older file of calls.
bool SaveOffered(GebDaten& geb, void* owner) {
    return SaveCharges(geb, owner);
}
bool SaveOffered(AnrDaten& anr, void*) {
    return AutosaveCalls(anr);
}

// Asks with `frage` about downloaded records that exist nowhere else. Yes
// saves them. False when the caller is to stop: Cancel, or a save that was
// cancelled or failed.
template <class Container> bool OfferUnsaved(Container& daten, int frage, void* owner) {
    if (!daten.marks.unsaved || daten.Anzahl == 0)
        return true;
    const int answer = MsgBoxId(frage, message::kInfo, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return SaveOffered(daten, owner);
    return true;
}

} // namespace

bool SaveUnsaved(GebDaten& geb, AnrDaten& anr, void* owner) {
    return OfferUnsaved(geb, message::kGebUnsaved, owner) && OfferUnsaved(anr, message::kAnrUnsaved, owner);
}

bool SaveBeforeReplacing(GebDaten& geb, void* owner) {
    return OfferUnsaved(geb, message::kGebReplace, owner);
}

bool SaveBeforeReplacing(AnrDaten& anr, void* owner) {
    return OfferUnsaved(anr, message::kAnrReplace, owner);
}

} // namespace kalvoran
