/*
 * Carries messages over a byte line with a handshake: REQ, wait for RDY, send the frame, wait for
 * ACK. Sending (tx_) and receiving (rx_) are separate state machines that share the writer and the
 * timers from base_ to base_ + 3. Send queues messages and StartNext takes them one at a time,
 * while OnByte sorts incoming bytes between the two machines. Fault counters can drop or corrupt
 * frames or silence the line, and silent_ then blocks both directions.
 */
#include "pbxsim/ExchangeLine.h"

#include <cstdio>

#include "pbxsim/WireBytes.h"

namespace kalvoran::pbxsim {

namespace {
constexpr int kStallMs = 2500; // a frame silent this long is given up
constexpr int kReqMs = 500;
constexpr int kAckMs = 1000;
// Counts unescaped bytes with the two of the checksum, so a body has at most 253 bytes and its
// length fits the single byte that FrameEnd puts in front.
constexpr int kMaxFrame = 255;
constexpr int kAttempts = 3;
} // namespace

ExchangeLine::ExchangeLine(TimerHost& timers, int timerBase, std::uint16_t checksumBase, Faults faults,
                           Writer write, Deliver deliver)
    : timers_(timers), base_(timerBase), checksumBase_(checksumBase), faults_(faults),
      write_(std::move(write)), deliver_(std::move(deliver)) {}

void ExchangeLine::Tell(const std::string& text) const {
    if (note_)
        note_(text);
}

void ExchangeLine::Write(std::vector<std::uint8_t> bytes, bool urgent) {
    if (!silent_ && !bytes.empty())
        write_(bytes, urgent);
}

void ExchangeLine::WriteControl(std::uint8_t b) {
    Write({b}, b == kRdy || b == kAck || b == kNak);
}

void ExchangeLine::Send(const std::vector<std::uint8_t>& message) {
    if (silent_)
        return; // nothing leaves a dead line
    queue_.push_back(message);
    if (tx_ == Tx::Idle)
        StartNext();
}

void ExchangeLine::StartNext() {
    if (queue_.empty()) {
        tx_ = Tx::Idle;
        current_.clear();
        // The queue has run dry, so the answers are out and a silence that was waiting for them
        // can begin.
        if (pendingSilence_ != 0)
            BeginPendingSilence();
        return;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    retries_ = kAttempts;
    tx_ = Tx::WaitReady;
    WriteControl(kReq);
    timers_.StartTimer(base_ + 1, kReqMs);
}

void ExchangeLine::Retry() {
    // Starting from 3, this allows two repeats. A missing RDY, a NAK and a missing ACK draw on the
    // same count, and each repeat begins again with REQ.
    if (--retries_ > 0) {
        tx_ = Tx::WaitReady;
        WriteControl(kReq);
        timers_.StartTimer(base_ + 1, kReqMs);
        return;
    }
    Tell("Nachricht nach drei Versuchen verworfen");
    StartNext();
}

void ExchangeLine::SendCurrent() {
    // Repeats count as frames too: with dropTx at 1, the first attempt is lost and its repeat goes
    // out as frame 2.
    ++framesSent_;
    const bool drop = framesSent_ == faults_.dropTx;
    const bool corrupt = framesSent_ == faults_.corruptTx;
    std::vector<std::uint8_t> wire = EncodeFrame(current_, checksumBase_, corrupt);
    if (drop)
        Tell("Fehler: Rahmen " + std::to_string(framesSent_) + " geht verloren");
    else if (corrupt)
        Tell("Fehler: Rahmen " + std::to_string(framesSent_) + " mit falscher Pruefsumme");
    // The wait for ACK is extended by the time the frame needs on the line: 120 bytes at 1000
    // microseconds add 120 ms. A dropped frame starts the same timer, so its loss shows as a
    // missing ACK.
    const int airMs = static_cast<int>(static_cast<long>(wire.size()) * byteMicros_ / 1000);
    if (!drop)
        Write(std::move(wire), false);
    tx_ = Tx::WaitAck;
    timers_.StartTimer(base_ + 2, kAckMs + airMs);
}

void ExchangeLine::OnByte(std::uint8_t b) {
    if (silent_)
        return;
    // These three bytes answer our own sending. They return here even in the wrong state, so they
    // cannot disturb a frame being received.
    if (b == kRdy || b == kAck || b == kNak) {
        if (b == kRdy && tx_ == Tx::WaitReady) {
            timers_.StopTimer(base_ + 1);
            SendCurrent();
        } else if (b == kAck && tx_ == Tx::WaitAck) {
            timers_.StopTimer(base_ + 2);
            StartNext();
        } else if (b == kNak && tx_ == Tx::WaitAck) {
            timers_.StopTimer(base_ + 2);
            Tell("NAK empfangen, neuer Versuch");
            Retry();
        }
        return;
    }
    Receiver(b);
}

void ExchangeLine::BeginFrame() {
    frame_.clear();
    rx_ = Rx::Frame;
    timers_.StartTimer(base_, kStallMs);
    WriteControl(kRdy);
}

void ExchangeLine::Receiver(std::uint8_t b) {
    if (b == kTest) {
        timers_.StopTimer(base_);
        rx_ = Rx::Idle;
        WriteControl(kTestAck);
        return;
    }
    // A REQ in the middle of a frame discards what has arrived and starts over.
    if (b == kReq) {
        BeginFrame();
        return;
    }
    if (rx_ == Rx::Idle)
        return; // WAIT, TESTACK and stray bytes mean nothing to an idle exchange
    timers_.StopTimer(base_);
    if (rx_ == Rx::Escape) {
        // Bytes 0xE0 to 0xEF are control bytes, so data in that range comes as ESC and a byte
        // whose low half counts: 0x05 after ESC gives 0xE5.
        frame_.push_back(static_cast<std::uint8_t>(0xE0 | (b & 0x0F)));
        rx_ = Rx::Frame;
    } else if (b == kEsc) {
        rx_ = Rx::Escape;
    } else if (b == kEnd) {
        FrameEnd();
        return;
    } else if (b == kWait || b == kTestAck) {
        // the sender is still there
    } else if ((b & 0xF0) == 0xE0) {
        Tell("Steuerbyte ohne Bedeutung im Rahmen");
        rx_ = Rx::Idle;
        WriteControl(kTest);
        return;
    } else {
        frame_.push_back(b);
    }
    if (frame_.size() > kMaxFrame) {
        Tell("Rahmen zu lang, verworfen");
        rx_ = Rx::Idle;
        return;
    }
    timers_.StartTimer(base_, kStallMs);
}

void ExchangeLine::FrameEnd() {
    // Two bytes are just a checksum without a body.
    if (frame_.size() <= 2) {
        rx_ = Rx::Idle;
        WriteControl(kTest);
        return;
    }
    const std::size_t body = frame_.size() - 2;
    const std::uint16_t got = static_cast<std::uint16_t>(frame_[body] << 8 | frame_[body + 1]);
    if (FrameChecksum(frame_.data(), body, checksumBase_) != got) {
        Tell("Pruefsumme falsch, NAK");
        frame_.clear();
        // Stay in the frame state with an empty buffer, so the repeat is accepted even without a
        // new REQ.
        rx_ = Rx::Frame;
        timers_.StartTimer(base_, kStallMs);
        WriteControl(kNak);
        return;
    }
    rx_ = Rx::Idle;
    ++framesReceived_;
    if (framesReceived_ == faults_.dropRx) {
        Tell("Fehler: empfangener Rahmen " + std::to_string(framesReceived_) + " wird ignoriert");
        // Leaving before the ACK makes the frame look lost to the sender.
        return;
    }
    WriteControl(kAck);
    std::vector<std::uint8_t> message;
    message.reserve(body + 1);
    message.push_back(static_cast<std::uint8_t>(body));
    message.insert(message.end(), frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(body));
    ++delivered_;
    // If the receiver answers from within this call, tx_ is no longer idle below, and the silence
    // waits until StartNext finds the queue empty.
    deliver_(message);
    if (faults_.silentAfter > 0 && delivered_ >= faults_.silentAfter && !silent_)
        pendingSilence_ = -1;
    else if (faults_.lineLossAfter > 0 && delivered_ >= faults_.lineLossAfter && !lossDone_) {
        lossDone_ = true;
        pendingSilence_ = faults_.lineLossMs;
    }
    if (pendingSilence_ != 0 && tx_ == Tx::Idle)
        BeginPendingSilence();
}

// The line dies once the answer to the message that triggers it has gone out.
void ExchangeLine::BeginPendingSilence() {
    const int ms = pendingSilence_;
    pendingSilence_ = 0;
    if (ms < 0)
        Tell("Fehler: die Anlage schweigt ab jetzt");
    else
        Tell("Fehler: Leitung unterbrochen fuer " + std::to_string(ms / 1000) + " s");
    GoSilent(ms < 0 ? 0 : ms);
}

void ExchangeLine::GoSilent(int ms) {
    silent_ = true;
    // The three timers of the handshake stop; base_ + 3 is left out because it ends the silence.
    // With ms at 0 it is not started, and the line stays dead.
    for (int i = 0; i < 3; ++i)
        timers_.StopTimer(base_ + i);
    queue_.clear();
    current_.clear();
    tx_ = Tx::Idle;
    rx_ = Rx::Idle;
    if (ms > 0)
        timers_.StartTimer(base_ + 3, ms);
}

bool ExchangeLine::OnTimer(int id) {
    if (id == base_) {
        if (rx_ != Rx::Idle)
            Tell("Rahmen unvollstaendig, verworfen");
        rx_ = Rx::Idle;
        frame_.clear();
        return true;
    }
    if (id == base_ + 1) {
        if (tx_ == Tx::WaitReady)
            Retry();
        return true;
    }
    if (id == base_ + 2) {
        if (tx_ == Tx::WaitAck) {
            Tell("kein ACK, neuer Versuch");
            Retry();
        }
        return true;
    }
    if (id == base_ + 3) {
        silent_ = false;
        Tell("Leitung wieder da");
        return true;
    }
    return false;
}

} // namespace kalvoran::pbxsim
