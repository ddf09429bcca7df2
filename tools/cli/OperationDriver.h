#pragma once

#include <string>

#include "pbx/ops/LinkDisplay.h"
#include "pbx/ops/OpDialogView.h"

namespace kalvoran {
class ConnectionEngine;
class Operation;
namespace platform {
class PollLoop;
}
} // namespace kalvoran

namespace kalvoran::cli {

// Runs an operation dialog without a window: the dialog's procedure on the
// poll loop, its lines kept for printing. When the operation has ended in the
// dialog ("Beenden"), the driver presses the button as a user would. How it
// ended is the operation's result.
class OperationDriver final : public OpDialogView {
public:
    OperationDriver(platform::PollLoop& loop, ConnectionEngine& engine) : loop_(loop), engine_(engine) {}

    static constexpr int kGraceMs = 300;

    // Runs until the dialog has closed; limitMs bounds the whole operation,
    // acceptMs the wait for the exchange to accept the connection (a refusing
    // exchange is asked again and again, each time under a new time-out).
    void Run(Operation& operation, int limitMs, int acceptMs);

    const std::string& Line1() const { return line1_; }
    const std::string& Line2() const { return line2_; }
    // Nothing ended the operation within the limit.
    bool OutOfTime() const { return outOfTime_; }
    // The exchange did not accept the connection within acceptMs.
    bool NotAccepted() const { return notAccepted_; }

    void SetLineText(int lineId, const std::string& text) override;
    void SetButtonText(const std::string& text) override { button_ = text; }
    void SetProgressRange(int, int) override {}
    void SetProgressStep(int) override {}
    void StepProgress() override {}
    void SetProgressPos(int) override {}
    // "641 von 1000" on stderr while it is a terminal: one line rewritten in
    // place; a log or a pipe gets no such lines.
    void SetProgressTotal(int done, int total) override;
    void EndDialog(int) override { ended_ = true; }

private:
    platform::PollLoop& loop_;
    ConnectionEngine& engine_;
    std::string line1_, line2_, button_;
    bool ended_ = false;
    bool outOfTime_ = false;
    bool notAccepted_ = false;
    bool totalShown_ = false;
};

// The command line has no status bar.
class NoLinkDisplay final : public LinkDisplay {
public:
    void ShowOnline(const std::string&, bool) override {}
    void ShowOffline(bool) override {}
};

} // namespace kalvoran::cli
