/*
 * Registers five phone book commands: two read or write the exchange's speed-dial memory, three
 * run the handset transfer in one of its modes. Each handler takes the book from its slot, runs
 * the operation and returns a number by which the calling view decides whether to fill itself
 * anew; 1 reports a changed book. The speed-dial commands work through the connection's engine,
 * whereas the handset transfer closes that link first and drives the serial port itself.
 */
#include "phonebook/ui/T9Registry.h"

#include "base/MessageBox.h"
#include "pbx/link/ui/QtEventHost.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/SpeedDial.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "pbx/ops/ui/V24AbortDlg.h"
#include "phonebook/TelbTransfer.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/SpeedDialResultDlg.h"
#include "phonebook/ui/TelbCommands.h"
#include "platform/DeviceSerialPort.h"
#include "platform/PbxLinks.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

// Returns 0 on every path: the book is only read here, so the view has nothing to refill.
int KurzwahlSchreiben(PbxConnection& pbx, QWidget* owner, const Telefonbuch& buch) {
    SpeedDialWrite write(pbx.Engine(), SpeedDialTargets(buch));
    if (!write.HasTargets()) {
        std::string text = optext::kSpeedDialNone;
        if (!write.SkippedText().empty())
            text += std::string("\n") + optext::kSpeedDialSkipped + write.SkippedText();
        ShowMessageBox(text, "Info", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The write clears every position first: nothing is started that would
    // leave a number out or cut it.
    if (const std::string unsendable = write.UnsendableText(); !unsendable.empty()) {
        ShowMessageBox(std::string(optext::kSpeedDialUnsendable) + unsendable, "Fehler",
                       MB_OK | MB_ICONERROR);
        return 0;
    }
    RunOperationDialog(pbx, owner, write);
    return 0;
}

int KurzwahlLesen(PbxConnection& pbx, QWidget* owner, Telefonbuch& buch) {
    SpeedDialRead read(pbx.Engine());
    RunOperationDialog(pbx, owner, read);
    // An empty but complete read still goes on to the result dialog; only an empty read that broke
    // off ends here.
    if (read.Positions().empty() && !read.Complete())
        return 0; // nothing arrived: the operation dialog has said why
    SpeedDialResultDlg result(buch, read.Positions(), read.Complete(), owner);
    return result.exec();
}

int T9(PbxConnection& pbx, QWidget* owner, HandsetTransfer::Mode mode, Telefonbuch& buch) {
    // The telephone hangs on the exchange's port, which must be free.
    pbx.Engine().CloseLink();
    // The dialog's factory captures port and neu by reference, so both, and the host under the
    // port, are declared before the dialog and destroyed after it.
    QtEventHost host;
    platform::DeviceSerialPort port(host, platform::ComSectionOf(Settings().IniPath));
    int neu = 0;
    V24AbortDlg dialog(
        [&](OpDialogView& view, TimerHost& timers) {
            // ComPort counts from 0, the transfer's port number from 1: a setting of 0 is passed
            // as 1.
            auto transfer =
                std::make_unique<HandsetTransfer>(mode, port, Settings().ComPort + 1, view, timers);
            transfer->SetSource(T9Sources(buch));
            transfer->SetOnRead([&buch, &neu](const std::vector<HandsetEntry>& tabelle) {
                neu = T9Uebernehmen(buch, tabelle, Settings().EigeneOkz);
            });
            return transfer;
        },
        owner);
    dialog.exec();
    // The dialog's own result is not used. neu stays 0 unless the read callback ran and took
    // something over.
    return neu > 0 ? 1 : 0;
}

} // namespace

// The handlers keep references, so pbx and telefonbuch must live as long as the entries in e.
void RegisterT9(Registry& e, PbxConnection& pbx, PhoneBookSlot& telefonbuch) {
    // The book is taken from the slot at each command: "Öffnen" replaces it.
    e.telbCommands[telb_command::kSpeedDialRead] = [&pbx, &telefonbuch](QWidget* owner) {
        return KurzwahlLesen(pbx, owner, telefonbuch.Book());
    };
    e.telbCommands[telb_command::kSpeedDialWrite] = [&pbx, &telefonbuch](QWidget* owner) {
        return KurzwahlSchreiben(pbx, owner, telefonbuch.Book());
    };
    e.telbCommands[telb_command::kT9Write] = [&pbx, &telefonbuch](QWidget* owner) {
        return T9(pbx, owner, HandsetTransfer::Mode::Write, telefonbuch.Book());
    };
    e.telbCommands[telb_command::kT9Read] = [&pbx, &telefonbuch](QWidget* owner) {
        return T9(pbx, owner, HandsetTransfer::Mode::Read, telefonbuch.Book());
    };
    e.telbCommands[telb_command::kT9Delete] = [&pbx, &telefonbuch](QWidget* owner) {
        return T9(pbx, owner, HandsetTransfer::Mode::Delete, telefonbuch.Book());
    };
}

} // namespace kalvoran
