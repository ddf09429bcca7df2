#include "cli/OperationDriver.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/OperationDialog.h"
#include "pbx/ops/ProgressTotal.h"
#include "platform/PollLoop.h"

namespace kalvoran::cli {

void OperationDriver::SetLineText(int lineId, const std::string& text) {
    (lineId == kLine1 ? line1_ : line2_) = text;
}

void OperationDriver::SetProgressTotal(int done, int total) {
    if (total <= 0 || ::isatty(STDERR_FILENO) != 1)
        return;
    std::fprintf(stderr, "\r%s\033[K", ProgressOfTotalText(done, total).c_str());
    std::fflush(stderr);
    totalShown_ = true;
}

void OperationDriver::Run(Operation& operation, int limitMs, int acceptMs) {
    // One driver may run the operations of a command one after the other.
    line1_.clear();
    line2_.clear();
    button_.clear();
    ended_ = outOfTime_ = notAccepted_ = false;
    OperationDialog* dialogPtr = nullptr;
    auto timers = loop_.CreateTimers([&dialogPtr](int id) {
        if (dialogPtr)
            dialogPtr->OnTimer(id);
    });
    OperationDialog dialog(engine_, operation, *this, *timers);
    dialogPtr = &dialog;
    engine_.OperationStartFlag = 1;
    dialog.OnActivate();
    if (engine_.LinkOpen()) {
        const auto start = std::chrono::steady_clock::now();
        // The exchange ending the connection stops the operation without
        // "Beenden"; a window would wait for the user, a scheduled run must not.
        const bool done = loop_.RunUntil(
            [&] {
                if (ended_ || button_ == optext::kFinish || engine_.Running() == TkOperation::None)
                    return true;
                const auto waited = std::chrono::steady_clock::now() - start;
                if (!operation.WasAccepted() && waited >= std::chrono::milliseconds(acceptMs)) {
                    notAccepted_ = true;
                    operation.Conclude(operation.Result() == OperationResult::Refused
                                           ? OperationResult::Refused
                                           : OperationResult::TimedOut);
                    return true;
                }
                return false;
            },
            limitMs);
        outOfTime_ = !done;
        if (outOfTime_)
            operation.Conclude(OperationResult::TimedOut);
        // The last acknowledgement still has to reach the exchange before
        // the line is closed (closing discards what is not yet sent).
        if (!ended_)
            loop_.RunFor(kGraceMs);
    }
    if (!ended_)
        dialog.OnButton();
    if (!ended_)
        dialog.OnClose();
    dialogPtr = nullptr;
    // The messages that follow start on a line of their own.
    if (totalShown_) {
        std::fputc('\n', stderr);
        totalShown_ = false;
    }
}

} // namespace kalvoran::cli
