#include <cstdio>
#include <string>
#include <vector>

#include "cli/OpSession.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/SpeedDial.h"
#include "phonebook/HandsetProtocol.h"
#include "phonebook/TelbTransfer.h"
#include "phonebook/Telefonbuch.h"
#include "platform/DeviceSerialPort.h"

// The speed-dial operations and the handset transfer without a window, on
// the same procedures as the dialogs.
namespace kalvoran::cli {

namespace {

using namespace opsession;

bool LoadBook(const std::string& nativePath, Telefonbuch& buch) {
    if (!Exists(nativePath)) {
        Error("Das Telefonbuch " + nativePath + " gibt es nicht.");
        return false;
    }
    // A part of a larger file would be written as if it were the whole book.
    return buch.LadenAus(FromNativePath(nativePath), Settings().EigeneLkz) && buch.NichtGelesen() == 0;
}

int SpeedDialWriteCommand(const Options& o) {
    if (o.telb.empty()) {
        MissingArgument("--telb DATEI");
        return UsageError("speeddial");
    }
    LoadSettings(o);
    Telefonbuch buch;
    if (!LoadBook(o.telb, buch))
        return 1;
    Session session(o);
    SpeedDialWrite write(session.Engine(), SpeedDialTargets(buch));
    if (!write.HasTargets()) {
        Error(optext::kSpeedDialNone);
        if (!write.SkippedText().empty())
            Error(std::string(optext::kSpeedDialSkipped) + write.SkippedText());
        return 1;
    }
    if (const std::string unsendable = write.UnsendableText(); !unsendable.empty()) {
        Error(std::string(optext::kSpeedDialUnsendable) + unsendable);
        return 1;
    }
    const bool ok = session.Run(write);
    return ok && write.Result() == SpeedDialWrite::Outcome::Written ? 0 : 1;
}

int SpeedDialReadCommand(const Options& o) {
    Session session(o);
    SpeedDialRead read(session.Engine());
    const bool ok = session.Run(read) && read.Complete();
    std::string text;
    // Each line holds the position counted from 0, the speed-dial number and the telephone number.
    // A Kwz of kSpeedDialFirst + 4 has 4 in its first field.
    for (const SpeedDialPosition& p : read.Positions())
        text += std::to_string(p.Kwz - kSpeedDialFirst) + ";" + std::to_string(p.Kwz) + ";" + p.Nummer + "\n";
    // What was read goes to stdout even if the reading broke off; the file named in o.out is
    // written only after a complete one. Remarks on shortened numbers go to stderr and keep stdout
    // free for the data.
    std::fputs(text.c_str(), stdout);
    for (const SpeedDialPosition& p : read.Positions())
        if (p.Cut)
            Error("Kurzwahl " + std::to_string(p.Kwz) + ": mehr als 24 Ziffern, gek\xFCrzt");
    if (!ok) {
        Error("Der Kurzwahlspeicher wurde nicht vollst\xE4ndig gelesen.");
        return 1;
    }
    if (!o.out.empty() && !WriteOut(o.out, text))
        return 1;
    return 0;
}

// The operation dialog's lines for the terminal.
class HandsetView final : public OpDialogView {
public:
    std::string line1, line2, button;
    // Each call replaces the earlier text, so only the latest state is kept; the loop in Handset
    // notices changes by comparing. Any id but kLine1 goes into the second line.
    void SetLineText(int id, const std::string& text) override { (id == kLine1 ? line1 : line2) = text; }
    void SetButtonText(const std::string& text) override { button = text; }
    void SetProgressRange(int, int) override {}
    void SetProgressStep(int) override {}
    void StepProgress() override {}
    void SetProgressPos(int) override {}
    void EndDialog(int) override {}
};

int Handset(const Options& o, HandsetTransfer::Mode mode) {
    if (o.telb.empty()) {
        MissingArgument("--telb DATEI");
        return UsageError("handset");
    }
    Grundeinst& s = LoadSettings(o);
    Telefonbuch buch;
    const bool exists = Exists(o.telb);
    if (mode == HandsetTransfer::Mode::Write && !LoadBook(o.telb, buch))
        return 1;
    if (mode == HandsetTransfer::Mode::Read && exists && !LoadBook(o.telb, buch))
        return 1;

    platform::PollLoop loop;
    platform::DeviceSerialPort port(loop, Lookup(o));
    HandsetView view;
    HandsetTransfer* current = nullptr;
    auto timers = loop.CreateTimers([&current](int id) {
        if (current)
            current->OnTimer(id);
    });
    HandsetTransfer transfer(mode, port, s.ComPort + 1, view, *timers);
    current = &transfer;
    transfer.SetSource(T9Sources(buch));
    int added = -1;
    transfer.SetOnRead([&](const std::vector<HandsetEntry>& tabelle) {
        // A new file holds only what the telephone sent.
        if (!exists)
            buch.AlleEntfernen();
        added = T9Uebernehmen(buch, tabelle, s.EigeneOkz);
    });
    transfer.Start();
    if (transfer.Finished() && !port.IsOpen())
        Error("Die Schnittstelle " + PathText(port.Path()) +
              " konnte nicht ge\xF6"
              "ffnet werden: " +
              port.Error());
    // The dialog waits for its button; here the end text or an error text
    // followed by 2 s without a line ends it.
    std::size_t lines = 0;
    std::string lastLines;
    std::int64_t quietSince = platform::PollLoop::NowMs();
    const std::int64_t limit = quietSince + (o.seconds > 0 ? o.seconds * 1000 : kOperationLimitMs);
    while (platform::PollLoop::NowMs() < limit) {
        const std::string now = view.line1 + "\n" + view.line2 + "\n" + view.button;
        if (now != lastLines) {
            lastLines = now;
            quietSince = platform::PollLoop::NowMs();
            ++lines;
        }
        if (transfer.Finished() && platform::PollLoop::NowMs() - quietSince >= HandsetTransfer::kReplyMs)
            break;
        if (!port.IsOpen() && transfer.Finished())
            break;
        loop.RunOnce(100);
    }
    transfer.OnButton();
    current = nullptr;
    for (const std::string* line : {&view.line1, &view.line2})
        if (!line->empty())
            Error(*line);
    if (transfer.Result() != HandsetTransfer::Outcome::Complete) {
        Error("Die \xDC"
              "bertragung mit dem T9 ist nicht vollst\xE4ndig.");
        return 1;
    }
    if (mode == HandsetTransfer::Mode::Read) {
        if (!WriteOut(o.telb, buch.DateiBytes()))
            return 1;
        Error(std::to_string(added < 0 ? 0 : added) + " Eintr\xE4ge neu im Telefonbuch " + o.telb);
    }
    return 0;
}

} // namespace

int SpeedDialCommand(Program& /*program*/, const std::vector<std::string>& args) {
    Options o;
    if (!Parse(args, o) || !OneSubcommand(o.words, {"write", "read"}, "write oder read"))
        return UsageError("speeddial");
    if (o.words[0] == "write")
        return SpeedDialWriteCommand(o);
    return SpeedDialReadCommand(o);
}

int HandsetCommand(Program& /*program*/, const std::vector<std::string>& args) {
    Options o;
    if (!Parse(args, o) || !OneSubcommand(o.words, {"write", "read", "delete"}, "write, read oder delete"))
        return UsageError("handset");
    if (o.words[0] == "write")
        return Handset(o, HandsetTransfer::Mode::Write);
    if (o.words[0] == "read")
        return Handset(o, HandsetTransfer::Mode::Read);
    return Handset(o, HandsetTransfer::Mode::Delete);
}

} // namespace kalvoran::cli
