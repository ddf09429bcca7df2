/*
 * Carries an operation from opening the link to its first request and then routes the notices of
 * the link. StartOperation opens the link or reuses it, HandleLinkMessage takes each notice, and
 * BeginOperation starts the operation once a connection stands. running_ names the operation whose
 * dialog may receive messages. The dialog pointer, link flag and connection number live in the
 * settings, so a later operation can use a connection already accepted.
 */
#include "pbx/ops/ConnectionEngine.h"

#include "pbx/link/CtiMsg.h"
#include "pbx/link/CtiReplies.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

ConnectionEngine::ConnectionEngine(Grundeinst& settings, ExchangeLink& link, LinkDisplay& display)
    : settings_(settings), link_(link), display_(display) {}

// One star per character: a four-character code shows as ****, an empty one as an empty text.
std::string ConnectionEngine::MaskedReleaseCode(const std::string& code) {
    return std::string(code.size(), '*');
}

void ConnectionEngine::StartOperation(OperationDialog* dialog, TkOperation operation) {
    // Recorded first, because notices that arrive without a dialog fall back to it. Timers left
    // over from an earlier operation on this dialog are stopped before anything new is sent.
    settings_.OpDlg = dialog;
    DisarmReplyTimer(dialog);
    DisarmStatisticsTimer(dialog);
    if (!LinkOpen()) {
        if (dialog)
            dialog->SetLine(OpDialogView::kLine1, settings_.DdeOn ? optext::kStartDde : optext::kStartSerial);
        // The setting counts ports from 0, Open from 1: ComPort 0 opens port 1.
        if (!link_.Open(settings_.ComPort + 1, settings_.Baudrate)) {
            link_.SetTarget(LinkTarget::MainWindow);
            // Say what could not be opened and let the user end the dialog,
            // rather than leave "starte ..." standing for ever.
            if (dialog) {
                dialog->Op().Conclude(OperationResult::LinkFailed);
                const std::string failure = link_.OpenFailure();
                if (!failure.empty())
                    dialog->SetLine(OpDialogView::kLine1, failure);
                dialog->ShowFinished();
            }
            // LinkOpen stays 0, so the next start tries to open the link again.
            return;
        }
        settings_.LinkOpen = 1;
        link_.CtiConnect();
        // BeginOperation compares this with the dialog's kind, so it must be set before the
        // acceptance is handled.
        running_ = operation;
        ArmReplyTimer(dialog);
        return;
    }
    // Even over a standing connection, replies go to the main window at first, which passes them
    // on for OpDlg.
    link_.SetTarget(LinkTarget::MainWindow);
    running_ = operation;
    if (dialog)
        dialog->SetLine(OpDialogView::kLine1, optext::kConnected);
    // A number other than 0 means an accepted connection, so the request can go out at once;
    // otherwise the acceptance starts it.
    if (settings_.LinkId != 0) {
        BeginOperation(dialog);
    } else {
        link_.CtiConnect();
        ArmReplyTimer(dialog);
    }
}

// Handles one notice. The two line states are tested before the buffer is read as a message, but a
// null buffer drops even those. What no branch treats as connection upkeep goes on to the running
// operation.
void ConnectionEngine::HandleLinkMessage(OperationDialog* dialog, int p, const CtiMsg* buffer) {
    if (!buffer)
        return;
    if (!dialog)
        dialog = settings_.OpDlg;
    const CtiMsg& message = *buffer;
    const bool isMessage = p != kExchangeLost && p != kLineChanged;
    // A keep-alive poll or a bare acknowledgement answers no request, so it
    // must not take the time-out away from the request still outstanding
    // (an exchange that polls while a reply is lost would leave the
    // operation waiting for ever).
    const bool answersNothing =
        isMessage && (message.Is(cti::kKeepAlivePoll) || message.Is(cti::kAcknowledged));
    if (!answersNothing)
        DisarmReplyTimer(dialog);

    if (p == kExchangeLost) {
        if (settings_.OpDlg) {
            settings_.OpDlg->Op().Conclude(OperationResult::ConnectionLost);
            settings_.OpDlg->SetLine(OpDialogView::kLine1, optext::kInterrupted);
            link_.CtiRelease();
            ArmReplyTimer(settings_.OpDlg);
        }
        // From here on PassOn delivers nothing, so late replies cannot reach the concluded
        // operation.
        running_ = TkOperation::None;
    } else if (p == kLineChanged) {
        if (settings_.OpDlg) {
            // running_ is kept, so the new acceptance calls Begin again and the operation restarts
            // from its first request.
            link_.CtiConnect();
            ArmReplyTimer(settings_.OpDlg);
        }
    } else if (const auto poll = ReadKeepAlivePoll(message)) {
        // Polls for another connection number stay unanswered.
        if (*poll == settings_.LinkId)
            link_.CtiKeepAliveAnswer();
    } else if (const auto accepted = ReadAcceptance(message)) {
        if (dialog)
            dialog->SetLine(OpDialogView::kLine1, optext::kConnected);
        if (dialog)
            dialog->Op().Accepted();
        // Number, matching and target must be in place before BeginOperation, which sends the
        // first request; its reply is then delivered to the dialog.
        settings_.LinkId = accepted->connection;
        link_.AdoptConnection(settings_.LinkId, accepted->echoedByte);
        link_.SetTarget(LinkTarget::OperationDialog);
        BeginOperation(dialog);
        display_.ShowOffline(true);
    } else if (message.Is(cti::kAcknowledged)) {
        // Acknowledgement without further meaning.
    } else if (message.Is(cti::kRefused)) {
        if (dialog) {
            dialog->Op().Refused();
            dialog->SetLine(OpDialogView::kLine1, optext::kRefused);
        }
        // Each refusal leads to another attempt and restarts the time-out, which therefore runs
        // from the latest refusal.
        link_.CtiConnect();
        ArmReplyTimer(dialog);
    } else {
        if (message.Is(cti::kRemoteQueryActive)) {
            display_.ShowOnline(MaskedReleaseCode(settings_.FwzKz), true);
        } else if (message.Is(cti::kConnectionEnded)) {
            if (dialog) {
                // An operation that had already ended keeps its result.
                if (running_ != TkOperation::None)
                    dialog->Op().Conclude(OperationResult::ConnectionLost);
                dialog->SetLine(OpDialogView::kLine1, optext::kInterrupted);
            }
            running_ = TkOperation::None;
            // The link itself stays open; the zero makes the next StartOperation ask for a
            // connection first.
            settings_.LinkId = 0;
            display_.ShowOffline(false);
        } else if (message.Is(cti::kRemoteQueryInactive)) {
            display_.ShowOffline(false);
        }
        // Remote-query notices reach the operation too. The end of a connection does not, as
        // running_ is None by now.
        PassOn(dialog, buffer);
    }
    // Comes last, so without a running operation the field ends up offline and steady, whatever a
    // branch above showed.
    if (running_ == TkOperation::None)
        display_.ShowOffline(false);
}

// The kind check keeps messages of the running operation away from a dialog that belongs to
// another one.
void ConnectionEngine::PassOn(OperationDialog* dialog, const CtiMsg* buffer) {
    if (running_ == TkOperation::None || !dialog || dialog->Op().Kind() != running_)
        return;
    dialog->Op().OnMessage(*dialog, *buffer);
}

void ConnectionEngine::BeginOperation(OperationDialog* dialog) {
    // Reset even if nothing begins, because each operation starts with exchange A.
    ReadingB = 0;
    if (running_ == TkOperation::None || !dialog || dialog->Op().Kind() != running_)
        return;
    dialog->Op().Begin(*dialog);
}

// A null dialog is allowed in all four timer methods, so callers need no check of their own.
void ConnectionEngine::ArmReplyTimer(OperationDialog* dialog) {
    if (dialog)
        dialog->Timers().StartTimer(kReplyTimer, kReplyTimeoutMs);
}

void ConnectionEngine::DisarmReplyTimer(OperationDialog* dialog) {
    if (dialog)
        dialog->Timers().StopTimer(kReplyTimer);
}

// Runs under its own id beside the reply timer. Incoming messages do not stop it here; only
// StartOperation or an explicit call does.
void ConnectionEngine::ArmStatisticsTimer(OperationDialog* dialog) {
    if (dialog)
        dialog->Timers().StartTimer(kStatisticsTimer, kStatisticsTimeoutMs);
}

void ConnectionEngine::DisarmStatisticsTimer(OperationDialog* dialog) {
    if (dialog)
        dialog->Timers().StopTimer(kStatisticsTimer);
}

void ConnectionEngine::CloseLink() {
    if (LinkOpen()) {
        display_.ShowOffline(false);
        link_.Close();
        settings_.LinkOpen = 0;
    }
    // Cleared even when the link was already closed, so no operation counts as running afterwards.
    running_ = TkOperation::None;
}

} // namespace kalvoran
