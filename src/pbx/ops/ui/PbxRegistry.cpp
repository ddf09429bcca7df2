#include "pbx/ops/ui/PbxRegistry.h"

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
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/ReleaseCodeClear.h"
#include "pbx/ops/ReleaseCodeSet.h"
#include "pbx/ops/VersionQuery.h"
#include "pbx/ops/ui/FwzKzDlg.h"
#include "pbx/ops/ui/MainLinkDisplay.h"
#include "pbx/ops/ui/V24AbortDlg.h"
#include "platform/ExchangeConnection.h"
#include "settings/Grundeinst.h"
#include "shell/MenuCommands.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

// The devices are looked up in the ini file of the moment at every start.
struct PbxConnection::Parts {
    explicit Parts(const std::function<StatusBar*()>& statusBar)
        : anzeige([&statusBar] { return statusBar ? statusBar() : nullptr; }) {}

    QtEventHost host;
    MainLinkDisplay anzeige;
    platform::ExchangeConnection connection{host, Settings(), anzeige, [](const std::string& key) {
                                                return platform::ComSectionOf(Settings().IniPath)(key);
                                            }};
};

PbxConnection::PbxConnection() = default;

PbxConnection::~PbxConnection() {
    Release();
}

ConnectionEngine& PbxConnection::Engine() {
    if (!parts_)
        parts_ = std::make_unique<Parts>(statusBar_);
    return parts_->connection.Engine();
}

void PbxConnection::Release() {
    if (!parts_)
        return;
    parts_->connection.Engine().CloseLink();
    parts_.reset();
}

void RunOperationDialog(PbxConnection& pbx, QWidget* owner, Operation& operation) {
    ConnectionEngine& engine = pbx.Engine();
    engine.OperationStartFlag = 1;
    V24AbortDlg dialog(engine, operation, owner);
    dialog.exec();
}

namespace {

template <class Op, class... Args> Registry::Window DialogFor(PbxConnection& pbx, Args&&... args) {
    return [&pbx, args...](QWidget* owner) {
        Op op(pbx.Engine(), args()...);
        RunOperationDialog(pbx, owner, op);
    };
}

// The plain download: what it read replaces the container; when it stopped
// early, the note says so until the records are replaced.
template <class Op, class Container> Registry::Window DownloadFor(PbxConnection& pbx, Container& daten) {
    return [&pbx, &daten](QWidget* owner) {
        daten.marks.cutShort.reset();
        Op op(pbx.Engine(), daten);
        RunOperationDialog(pbx, owner, op);
        daten.marks.cutShort = CutShortNoteOf(op, daten.Anzahl, Settings().AnlVernetzt != 0);
    };
}

// The window's side of a collection: each operation in its modal dialog,
// the automatic save, and what the collection says gathered for one message.
class WindowCollection final : public CollectionHost {
public:
    WindowCollection(const Registry& registry, PbxConnection& pbx, QWidget* owner, GebDaten& geb)
        : registry_(registry), pbx_(pbx), owner_(owner), geb_(geb) {}

    void Run(Operation& operation) override { RunOperationDialog(pbx_, owner_, operation); }
    std::string Save(bool, std::string& failure) override {
        if (AutosaveCharges(geb_))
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
        Registry::Execute(registry_.archiveCharges);
    }

    const std::string& Text() const { return text_; }
    bool Fehler() const { return fehler_; }

private:
    const Registry& registry_;
    PbxConnection& pbx_;
    QWidget* owner_;
    GebDaten& geb_;
    std::string text_;
    bool fehler_ = false;
};

// Download, save under the automatic name, read the file back, and only when
// all of that went through delete the charges in the exchange, by the
// collection's rule. What was read and not taken is saved and shown, as
// after a plain download.
void SichernUndLoeschen(const Registry& e, PbxConnection& pbx, QWidget* owner, GebDaten& geb, AnrDaten& anr) {
    // The download empties the container first: records read earlier and not
    // saved may exist nowhere else, so they are offered as before a download.
    if (const auto& anbieten = e.saveBeforeReplacing; anbieten && !anbieten(owner, false))
        return;
    WindowCollection sammlung(e, pbx, owner, geb);
    Collection collection(pbx.Engine(), sammlung, geb, anr, Collection::Records::Charges,
                          CollectionOptions{});
    const Collection::Outcome result = collection.Run();
    const bool ungesichert = collection.Saved().empty() && geb.Anzahl > 0;
    if (ungesichert &&
        (result == Collection::Outcome::NotRead || result == Collection::Outcome::Incomplete) &&
        AutosaveCharges(geb)) {
        sammlung.Tell("Die gelesenen Daten wurden gespeichert.", false);
        Registry::Execute(e.archiveCharges);
    }
    if (!sammlung.Text().empty())
        ShowMessageBox(sammlung.Text(), "Info",
                       MB_OK | (sammlung.Fehler() ? MB_ICONERROR : MB_ICONINFORMATION));
    if (geb.Anzahl > 0)
        e.OpenWindow(RegistryWindow::Gebuehrenerfassung, owner);
}

} // namespace

void RegisterPbx(Registry& e, PbxConnection& pbx, GebDaten& gebDaten, AnrDaten& anrDaten) {
    auto geb = [&gebDaten]() -> GebDaten& { return gebDaten; };
    auto charges = [] { return RecordDeletion::Records::Charges; };
    auto calls = [] { return RecordDeletion::Records::Calls; };
    e.operations[command::GebLesen] = DownloadFor<ChargeDownload>(pbx, gebDaten);
    e.operations[command::GebLoeschen] = DialogFor<RecordDeletion>(pbx, charges);
    e.operations[command::AnrLesen] = DownloadFor<CallDownload>(pbx, anrDaten);
    e.operations[command::AnrLoeschen] = DialogFor<RecordDeletion>(pbx, calls);
    e.operations[command::EpromVersion] = DialogFor<VersionQuery>(pbx);
    e.operations[command::FwzCode] = DialogFor<ReleaseCodeSet>(pbx);
    e.operations[command::FernabfrageBeenden] = DialogFor<ReleaseCodeClear>(pbx);
    e.operations[command::GebStatistik] = DialogFor<RecordStatistics>(pbx, geb);
    e.commands[command::GebSichernLoeschen] = [&e, &pbx, &gebDaten, &anrDaten](QWidget* owner) {
        SichernUndLoeschen(e, pbx, owner, gebDaten, anrDaten);
    };
    e.dialogs[RegistryDialog::FwzKzDlg] = [&pbx](QWidget* owner) {
        FwzKzDlg dialog(pbx.Engine(), Settings(), owner);
        return dialog.exec();
    };
    e.stopLink = [&pbx] {
        if (pbx.Made())
            pbx.Engine().CloseLink();
    };
    e.resetOperation = [&pbx] {
        if (pbx.Made())
            pbx.Engine().SetRunning(TkOperation::None);
    };
}

} // namespace kalvoran
