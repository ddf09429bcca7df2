#pragma once

#include <cstdint>

#include "pbx/link/CtiMsg.h"
#include "pbx/ops/ExchangeLink.h"
#include "pbx/ops/LinkDisplay.h"
#include "pbx/ops/TkOperation.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

class OperationDialog;

// What every operation on the exchange shares: starting the link, asking for
// a connection, starting the operation's first request once the exchange has
// accepted, passing on the exchange's messages, keep-alive answers, refusals,
// the end of a connection, the reply time-out, and stopping the link. One
// instance for the run; everything runs on the user-interface thread.
class ConnectionEngine {
public:
    static constexpr int kReplyTimer = 1025;
    static constexpr int kReplyTimeoutMs = 15000;
    static constexpr int kStatisticsTimer = 1026;
    static constexpr int kStatisticsTimeoutMs = 3000;

    // First parameter of a link notice that is not a message.
    static constexpr int kExchangeLost = 0;
    static constexpr int kLineChanged = 1;

    // `OpDlg`, `LinkOpen`, `LinkId` and `FwzKz` live in the settings object.
    ConnectionEngine(Grundeinst& settings, ExchangeLink& link, LinkDisplay& display);

    void StartOperation(OperationDialog* dialog, TkOperation operation);
    // One notice of the link: p = 0 or 1 for the line's state, otherwise a
    // received message in `buffer` (256 bytes). `dialog` is the dialog that
    // received it, or `OpDlg` when the main window passes it on.
    void HandleLinkMessage(OperationDialog* dialog, int p, const CtiMsg* buffer);
    void BeginOperation(OperationDialog* dialog);
    void ArmReplyTimer(OperationDialog* dialog);
    void DisarmReplyTimer(OperationDialog* dialog);
    void ArmStatisticsTimer(OperationDialog* dialog);
    void DisarmStatisticsTimer(OperationDialog* dialog);
    void CloseLink();

    OperationDialog* OpDlg() const { return settings_.OpDlg; }
    void SetOpDlg(OperationDialog* dialog) { settings_.OpDlg = dialog; }
    TkOperation Running() const { return running_; }
    void SetRunning(TkOperation operation) { running_ = operation; }
    bool LinkOpen() const { return settings_.LinkOpen == 1; }
    std::uint16_t LinkId() const { return settings_.LinkId; }

    // 1 while the running operation works on exchange B of a networked pair.
    std::uint8_t ReadingB = 0;
    // Set to 1 by every command that opens an operation dialog, just before
    // the dialog is shown; the dialog clears it when it starts its operation,
    // so that an operation starts exactly once however often its dialog is
    // activated.
    std::uint32_t OperationStartFlag = 0;

    Grundeinst& Settings() { return settings_; }
    ExchangeLink& Link() { return link_; }
    LinkDisplay& Display() { return display_; }

    // The release code is a password: the status bar shows it masked.
    static std::string MaskedReleaseCode(const std::string& code);

private:
    void PassOn(OperationDialog* dialog, const CtiMsg* buffer);

    Grundeinst& settings_;
    ExchangeLink& link_;
    LinkDisplay& display_;
    TkOperation running_ = TkOperation::None;
};

} // namespace kalvoran
