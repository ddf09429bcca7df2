/*
 * Runs a real ConnectionEngine and OperationDialog between fakes: FakeExchangeLink writes requests
 * down as text, FakeView and FakeDisplay keep what would be shown, and a test moves time on by
 * hand through VirtualTimers. Open creates and activates the dialog, Accept plays the exchange's
 * acceptance, and after that a test feeds replies built by Msg into Deliver. Deliver routes them
 * by the link's target, which SetTarget changes. Expectations are compared as strings, so the text
 * format of the fakes is part of the tests and a change there breaks them.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pbx/link/CtiMsg.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/ExchangeLink.h"
#include "pbx/ops/LinkDisplay.h"
#include "pbx/ops/OpDialogView.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/OperationDialog.h"
#include "support/VirtualTimers.h"

namespace kalvoran::test {

// Records every call of the engine on the link as one readable line.
class FakeExchangeLink final : public ExchangeLink {
public:
    bool openSucceeds = true;
    bool open = false;
    // Begins at the main window, so Deliver hands messages to the engine until SetTarget names the
    // dialog.
    LinkTarget target = LinkTarget::MainWindow;
    std::vector<std::string> calls;

    bool Open(int port, int baud) override {
        calls.push_back("Open(" + std::to_string(port) + "," + std::to_string(baud) + ")");
        open = openSucceeds;
        return openSucceeds;
    }
    std::string OpenFailure() const override {
        // The literal is split after \xF6 because the hex escape would otherwise swallow the two f
        // that follow.
        return openSucceeds ? ""
                            : "kann /dev/ttyS9 nicht \xF6"
                              "ffnen";
    }
    // Tells whether the link was open before; a second Close is recorded too but returns false.
    bool Close() override {
        calls.push_back("Close");
        const bool was = open;
        open = false;
        return was;
    }
    void SetTarget(LinkTarget t) override { target = t; }
    // Both numbers appear in decimal: 0x0203 and 0x5A give "Adopt(515,90)".
    void AdoptConnection(std::uint16_t number, std::uint8_t echoed) override {
        calls.push_back("Adopt(" + std::to_string(number) + "," + std::to_string(echoed) + ")");
    }
    bool CtiConnect() override { return Add("Connect"); }
    bool CtiRelease() override { return Add("Release"); }
    bool CtiKeepAliveAnswer() override { return Add("KeepAliveAnswer"); }
    static std::string At(Station st) { return "@" + std::to_string(StationByte(st)); }
    bool CtiRecordStatistics(Station st) override { return Add("Statistics" + At(st)); }
    bool CtiChargeRecordsQuery(Station st, RecordIndex first) override {
        return Add("Charges(" + std::to_string(first.Value()) + ")" + At(st));
    }
    bool CtiCallRecordsQuery(Station st, RecordIndex first) override {
        return Add("Calls(" + std::to_string(first.Value()) + ")" + At(st));
    }
    bool CtiDeleteChargeRecords(Station st) override { return Add("DeleteCharges" + At(st)); }
    bool CtiDeleteCallRecords(Station st) override { return Add("DeleteCalls" + At(st)); }
    bool CtiVersionQuery() override { return Add("Version"); }
    bool CtiSetReleaseCode(const std::string& code) override { return Add("SetCode(" + code + ")"); }
    bool CtiClearReleaseCode() override { return Add("ClearCode"); }
    bool CtiTypeQuery() override { return Add("Type"); }
    bool CtiCountryCodeQuery() override { return Add("CountryCode"); }
    bool CtiSpeedDialBegin() override { return Add("SpeedDialBegin"); }
    bool CtiSpeedDialRead(std::uint16_t pos) override {
        return Add("SpeedDialRead(" + std::to_string(pos) + ")");
    }
    // Leaves no line in calls; the change shows in the station suffix of the port and factor
    // requests and in defaultStation.
    void SetDefaultStation(std::uint8_t st) override { defaultStation = st; }
    bool CtiAreaCodeQuery() override { return Add("AreaCode"); }
    bool CtiPttFactorQuery() override { return Add("PttFactor"); }
    bool CtiPortSettingsQuery(std::uint8_t p) override {
        return Add("PortMode(" + std::to_string(p) + ")@" + std::to_string(defaultStation));
    }
    // The kind is written in hex and the port in decimal, so kind 0x20 and port 4 at station 0
    // give "PortNumbers(20,4)@0".
    bool CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t p) override {
        return Add("PortNumbers(" + Hex(kind) + "," + std::to_string(p) + ")@" +
                   std::to_string(defaultStation));
    }
    bool CtiChargeFactorQuery(std::uint8_t t) override {
        return Add("Factor(" + Hex(t) + ")@" + std::to_string(defaultStation));
    }
    bool CtiSpeedDialPrepare() override { return Add("SpeedDialPrepare"); }
    bool CtiSpeedDialDelete(std::uint16_t first, std::uint16_t last) override {
        return Add("SpeedDialDelete(" + std::to_string(first) + "," + std::to_string(last) + ")");
    }
    bool CtiSpeedDialWrite(std::uint16_t pos, const std::string& digits) override {
        return Add("SpeedDialWrite(" + std::to_string(pos) + "," + digits + ")");
    }
    bool CtiSpeedDialFinish() override { return Add("SpeedDialFinish"); }
    bool CtiSpeedDialRelease() override { return Add("SpeedDialRelease"); }

    std::uint8_t defaultStation = 0;

    // The calls since the last Take().
    std::vector<std::string> Take() {
        // The swap hands over the lines and leaves calls empty in one step, so no request is
        // reported twice.
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

private:
    static std::string Hex(std::uint8_t v) {
        char t[8];
        std::snprintf(t, sizeof t, "%02X", v);
        return t;
    }
    bool Add(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

class FakeView final : public OpDialogView {
public:
    std::string line1, line2, button = "Abbrechen";
    std::vector<std::string> line1History;
    int progressLow = 0, progressHigh = 100, progressStep = 10, progressPos = 0;
    // Tells a range that was set from the default 0 to 100, which may look the same.
    bool rangeSet = false;
    bool ended = false;

    void SetLineText(int id, const std::string& text) override {
        if (id == kLine1) {
            line1 = text;
            line1History.push_back(text);
        } else {
            line2 = text;
        }
    }
    void SetButtonText(const std::string& text) override { button = text; }
    void SetProgressRange(int low, int high) override {
        progressLow = low;
        progressHigh = high;
        rangeSet = true;
    }
    void SetProgressStep(int step) override { progressStep = step; }
    void StepProgress() override { progressPos += progressStep; }
    void SetProgressPos(int pos) override { progressPos = pos; }
    void SetProgressTotal(int done, int total) override {
        // A total of 0 or less becomes "-", the text for a hidden total; 9 of 20 becomes "9/20".
        totals.push_back(total > 0 ? std::to_string(done) + "/" + std::to_string(total) : std::string("-"));
    }
    void EndDialog(int) override { ended = true; }
    std::vector<std::string> totals; // "done/total" a request, "-" hidden
};

class FakeDisplay final : public LinkDisplay {
public:
    std::string state = "offline";
    std::vector<std::string> history;
    void ShowOnline(const std::string& text, bool blink) override {
        Set("online:" + text + (blink ? ":blink" : ""));
    }
    void ShowOffline(bool blink) override { Set(blink ? "offline:blink" : "offline"); }

private:
    void Set(std::string s) {
        state = s;
        history.push_back(std::move(s));
    }
};

// A received message buffer as the link hands it over.
inline CtiMsg Msg(std::uint8_t cmd, std::uint8_t sub, std::vector<std::uint8_t> data = {},
                  std::uint8_t station = 0, std::uint16_t conn = 0) {
    CtiMsg m;
    auto& b = m.bytes;
    // Ten header bytes, the data and one more: two data bytes give 13. The sum has to fit a byte,
    // so it holds for up to 244 data bytes and wraps to 0 at 245.
    b[0] = static_cast<std::uint8_t>(11 + data.size());
    b[1] = 0xAA;
    b[2] = 0xE0;
    b[4] = station;
    // The connection number goes low byte first: 0x0203 is stored as 03 02.
    b[5] = static_cast<std::uint8_t>(conn);
    b[6] = static_cast<std::uint8_t>(conn >> 8);
    b[7] = cmd;
    b[8] = sub;
    b[9] = static_cast<std::uint8_t>(data.size());
    // Copying stops at index 10 + 245 = 255, whatever the size of the data.
    for (std::size_t i = 0; i < data.size() && i < 246; ++i)
        b[10 + i] = data[i];
    return m;
}
inline CtiMsg Msg(CtiCode code, std::vector<std::uint8_t> data = {}, std::uint8_t station = 0,
                  std::uint16_t conn = 0) {
    return Msg(code.command, code.subCode, std::move(data), station, conn);
}

// Engine, fake link, dialog and virtual time for one operation.
struct OpsHarness {
    // Two different bytes, so a number put together in the wrong order would not match.
    static constexpr std::uint16_t kConn = 0x0203;

    OpsHarness() = default;
    // On another settings object (the program's own, for the commands).
    explicit OpsHarness(Grundeinst& other) : settings(other) {}

    Grundeinst ownSettings;
    // Declared before engine, which is built from it, link and display. With the other constructor
    // it refers to the caller's object, which has to outlive the harness.
    Grundeinst& settings = ownSettings;
    FakeExchangeLink link;
    FakeDisplay display;
    ConnectionEngine engine{settings, link, display};
    FakeView view;
    VirtualTimers timers;
    std::unique_ptr<OperationDialog> dialog;

    // Opens the operation dialog as a command does and activates it.
    void Open(Operation& op) {
        dialog = std::make_unique<OperationDialog>(engine, op, view, timers);
        // The handler finds the dialog through this at each expiry, so a later Open is served as
        // well, and the harness must stay at its address.
        timers.SetExpiry([this](int id) { dialog->OnTimer(id); });
        engine.OperationStartFlag = 1;
        dialog->OnActivate();
    }
    // Delivers to the link's current target: before the acceptance the main
    // window passes it on with `OpDlg`.
    void Deliver(const CtiMsg& buffer, int p = -1) {
        // Without p the length byte of the buffer is used; a negative p can therefore not be
        // delivered.
        if (p < 0)
            p = buffer.bytes[0];
        // A message after the dialog's end goes to the engine, even if the target still names the
        // dialog.
        if (link.target == LinkTarget::OperationDialog && !dialog->Ended())
            dialog->OnLinkMessage(p, &buffer);
        else
            engine.HandleLinkMessage(engine.OpDlg(), p, &buffer);
    }
    void Notice(int p) { Deliver(CtiMsg{}, p); }
    void Accept(std::uint8_t echoed = 0x5A) { Deliver(Msg(0x18, 0x00, {echoed}, 0, kConn)); }
    // Opens and connects; the operation's first requests stay on the link.
    void OpenAndConnect(Operation& op) {
        Open(op);
        Accept();
        // Needs all three calls to be there, so it is meant for a link that opens.
        link.calls.erase(link.calls.begin(), link.calls.begin() + 3); // Open, Connect, Adopt
    }
    // Opens, connects and returns the requests of the operation's start.
    std::vector<std::string> OpenAndAccept(Operation& op) {
        Open(op);
        Accept();
        auto calls = link.Take();
        return std::vector<std::string>(calls.begin() + 3, calls.end()); // Open, Connect, Adopt
    }
};

} // namespace kalvoran::test
