#include "pbx/ops/ui/PbxErweiterungen.h"

#include <memory>

#include "base/MessageBox.h"
#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/GebDaten.h"
#include "pbx/link/ui/QtEventHost.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/Collection.h"
#include "pbx/ops/CutShortNote.h"
#include "pbx/ops/OperationStartFlag.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/ReleaseCodeClear.h"
#include "pbx/ops/ReleaseCodeSet.h"
#include "pbx/ops/VersionQuery.h"
#include "pbx/ops/ui/FwzKzDlg.h"
#include "pbx/ops/ui/HauptLinkAnzeige.h"
#include "pbx/ops/ui/V24AbortDlg.h"
#include "platform/ExchangeConnection.h"
#include "settings/Grundeinst.h"
#include "shell/Befehle.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {

// The program's one connection to the exchange, made at the first operation
// (the settings are loaded by then) and kept for the run.
struct PbxAnwendung {
    QtEventHost host;
    HauptLinkAnzeige anzeige;
    // The devices are looked up in the ini file of the moment at every start.
    platform::ExchangeConnection verbindung{host, Settings(), anzeige, [](const std::string& key) {
                                                return platform::ComSectionOf(Settings().IniPath)(key);
                                            }};
};

PbxAnwendung* g_pbx = nullptr;

ConnectionEngine& Engine() {
    // Kept for the run unless released.
    if (!g_pbx)
        g_pbx = new PbxAnwendung;
    return g_pbx->verbindung.Engine();
}

void Run(QWidget* owner, Operation& operation) {
    OperationStartFlag = 1;
    V24AbortDlg dialog(Engine(), operation, owner);
    dialog.exec();
}

template <class Op, class... Args> Erweiterungen::Fenster DialogFor(Args&&... args) {
    return [=](QWidget* owner) {
        Op op(Engine(), args()...);
        Run(owner, op);
    };
}

// The plain download: what it read replaces the container; when it stopped
// early, the note says so until the records are replaced.
template <class Op, class Container>
Erweiterungen::Fenster DownloadFor(DatenArt art, Container& (*container)()) {
    return [=](QWidget* owner) {
        SetCutShortDownload(art, std::nullopt);
        Container& daten = container();
        Op op(Engine(), daten);
        Run(owner, op);
        SetCutShortDownload(art, CutShortNoteOf(op, daten.Anzahl, Settings().AnlVernetzt != 0));
    };
}

// The window's side of a collection: each operation in its modal dialog,
// the automatic save, and what the collection says gathered for one message.
class WindowCollection final : public CollectionHost {
public:
    WindowCollection(const Erweiterungen& registry, QWidget* owner) : registry_(registry), owner_(owner) {}

    void Run(Operation& operation) override { kalvoran::Run(owner_, operation); }
    std::string Save(bool, std::string& failure) override {
        if (AutosaveCharges())
            return Settings().GebFile;
        failure = "Die Geb\xFChrendaten wurden nicht gespeichert.";
        return {};
    }
    void Tell(const std::string& text, bool error) override {
        text_ += (text_.empty() ? "" : "\n") + text;
        fehler_ = fehler_ || error;
    }
    // The automatic save's archiving, for the records the collection saved.
    void Verified(const std::string&, std::span<const GebSatz>, std::span<const AnrSatz>) override {
        Erweiterungen::Ausfuehren(registry_.archiveCharges);
    }

    const std::string& Text() const { return text_; }
    bool Fehler() const { return fehler_; }

private:
    const Erweiterungen& registry_;
    QWidget* owner_;
    std::string text_;
    bool fehler_ = false;
};

// Download, save under the automatic name, read the file back, and only when
// all of that went through delete the charges in the exchange, by the
// collection's rule. What was read and not taken is saved and shown, as
// after a plain download.
void SichernUndLoeschen(const Erweiterungen& e, QWidget* owner) {
    // The download empties the container first: records read earlier and not
    // saved may exist nowhere else, so they are offered as before a download.
    if (const auto& anbieten = e.vorDemErsetzenSichern; anbieten && !anbieten(owner, false))
        return;
    WindowCollection sammlung(e, owner);
    Collection collection(Engine(), sammlung, Collection::Records::Charges, CollectionOptions{});
    const Collection::Outcome ergebnis = collection.Run();
    const bool ungesichert = collection.Saved().empty() && GlobalGebDaten().Anzahl > 0;
    if (ungesichert &&
        (ergebnis == Collection::Outcome::NotRead || ergebnis == Collection::Outcome::Incomplete) &&
        AutosaveCharges()) {
        sammlung.Tell("Die gelesenen Daten wurden gespeichert.", false);
        Erweiterungen::Ausfuehren(e.archiveCharges);
    }
    if (!sammlung.Text().empty())
        ShowMessageBox(sammlung.Text(), "Info",
                       MB_OK | (sammlung.Fehler() ? MB_ICONERROR : MB_ICONINFORMATION));
    if (GlobalGebDaten().Anzahl > 0)
        e.FensterOeffnen("Gebuehrenerfassung", owner);
}

} // namespace

ConnectionEngine& PbxEngine() {
    return Engine();
}

void ReleasePbxEngine() {
    if (!g_pbx)
        return;
    g_pbx->verbindung.Engine().CloseLink();
    delete g_pbx;
    g_pbx = nullptr;
}

void OperationsDialogAusfuehren(QWidget* owner, Operation& operation) {
    Run(owner, operation);
}

void PbxRegistrieren(Erweiterungen& e) {
    auto geb = []() -> GebDaten& { return GlobalGebDaten(); };
    auto charges = [] { return RecordDeletion::Records::Charges; };
    auto calls = [] { return RecordDeletion::Records::Calls; };
    e.operationen[befehl::GebLesen] = DownloadFor<ChargeDownload, GebDaten>(
        DatenArt::Gebuehren, []() -> GebDaten& { return GlobalGebDaten(); });
    e.operationen[befehl::GebLoeschen] = DialogFor<RecordDeletion>(charges);
    e.operationen[befehl::AnrLesen] =
        DownloadFor<CallDownload, AnrDaten>(DatenArt::Anrufe, []() -> AnrDaten& { return GlobalAnrDaten(); });
    e.operationen[befehl::AnrLoeschen] = DialogFor<RecordDeletion>(calls);
    e.operationen[befehl::EpromVersion] = DialogFor<VersionQuery>();
    e.operationen[befehl::FwzKennziffer] = DialogFor<ReleaseCodeSet>();
    e.operationen[befehl::FernabfrageBeenden] = DialogFor<ReleaseCodeClear>();
    e.operationen[befehl::GebStatistik] = DialogFor<RecordStatistics>(geb);
    e.befehle[befehl::GebSichernLoeschen] = [&e](QWidget* owner) { SichernUndLoeschen(e, owner); };
    e.dialoge["FwzKzDlg"] = [](QWidget* owner) {
        FwzKzDlg dialog(Engine(), Settings(), owner);
        return dialog.exec();
    };
    e.linkStoppen = [] {
        if (g_pbx)
            g_pbx->verbindung.Engine().CloseLink();
    };
    e.operationZuruecksetzen = [] {
        if (g_pbx)
            g_pbx->verbindung.Engine().SetRunning(TkOperation::None);
    };
}

} // namespace kalvoran
