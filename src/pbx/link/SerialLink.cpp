#include "pbx/link/SerialLink.h"

#include <new>

#include "settings/Grundeinst.h"

namespace kalvoran {

using namespace linkctl;

std::uint16_t SerialLink::ChecksumBase() const {
    // Looked up for each frame, so without a fixed base a changed setting applies from the next
    // frame on.
    return hasFixedBase_ ? fixedBase_ : LinkChecksumBase;
}

SerialLink::SerialLink(SerialPort& port, TimerHost& timers) : port_(port), timers_(timers) {}

SerialLink::~SerialLink() {
    Close();
}

bool SerialLink::Open(TkLinkTarget* target, int portNumber, int baudIndex) {
    if (open_)
        return false;
    target_ = target;
    if (!port_.Open(portNumber, baudIndex, this))
        return false;
    open_ = true;
    // Has to come before the idle timer is started, since it stops all five timers.
    Reset();
    // The line counts as quiet from the moment it is open, so a silent
    // exchange is tested 9 s later.
    timers_.StartTimer(IdleTimer, kIdleMs);
    return true;
}

bool SerialLink::Close() {
    if (!open_)
        return false;
    Reset();
    notices_.clear();
    // Cleared before the port is closed, so bytes or timers reported meanwhile are ignored.
    open_ = false;
    port_.Close();
    return true;
}

void SerialLink::Reset() {
    for (int id : {CharTimer, TestTimer, ReqTimer, IdleTimer, AckTimer})
        timers_.StopTimer(id);
    tx_ = TxState::TxIdle;
    rx_ = RxState::RxIdle;
    queue_.clear();
    retries_ = 0;
    current_.bytes[0] = 0;
    buffer_.reset();
    count_ = 0;
    charExpiries_ = 0;
    linkDown_ = false;
}

bool SerialLink::Send(const CtiMsg& msg) {
    if (!open_)
        return false;
    // True means only that the message was started or queued; the exchange's acknowledgement comes
    // later.
    if (tx_ == TxState::TxIdle) {
        StartMessage(msg);
        return true;
    }
    if (queue_.size() >= kQueueCapacity)
        return false;
    queue_.push_back(msg);
    return true;
}

void SerialLink::OnPortBytes(const std::uint8_t* bytes, std::size_t size) {
    // open_ is checked again for each byte, because delivering a notice may lead the target to
    // close the link.
    for (std::size_t i = 0; i < size && open_; ++i) {
        OnByte(bytes[i]);
        AfterEvent();
    }
}

void SerialLink::OnPortHangup() {
    // Nothing more arrives; the link test notices the silence and reports the
    // loss to the target as for any line that stops answering.
}

void SerialLink::OnTimer(int id) {
    if (!open_)
        return;
    if (id == ReqTimer || id == AckTimer)
        TxTimer(id);
    else
        RxTimer(id);
    AfterEvent();
}

void SerialLink::OnByte(std::uint8_t b) {
    // These three answer our own sending. Inside an incoming frame such values travel escaped, so
    // the answers can arrive in the middle of one without disturbing it.
    if (b == RDY || b == ACK || b == NAK)
        TxByte(b);
    else
        RxByte(b);
}

void SerialLink::AfterEvent() {
    if (!open_)
        return;
    // Each event while the receiver is idle restarts the full quiet period, so the line is tested
    // only after real silence.
    if (rx_ == RxState::RxIdle)
        timers_.StartTimer(IdleTimer, kIdleMs);
    else
        timers_.StopTimer(IdleTimer);
    // Comes last, because the target may close the link here and no timer may be started after
    // that.
    DeliverNotices();
}

void SerialLink::DeliverNotices() {
    while (!notices_.empty()) {
        // Removed before the target is called, since the call may close the link and empty the
        // queue.
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        if (n.target)
            n.target->OnLinkMessage(n.param, std::move(n.buffer));
    }
}

void SerialLink::WriteByte(std::uint8_t b) {
    port_.Write(&b, 1);
}

// ---- Transmitter ----

void SerialLink::StartMessage(const CtiMsg& msg) {
    current_ = msg;
    // Counts all tries, the first included: a value of 3 would allow one REQ and two repeats.
    retries_ = kAttempts;
    // State and timer are set before REQ is written, so an answer finds the transmitter already
    // waiting for it.
    tx_ = TxState::TxWaitReady;
    timers_.StartTimer(ReqTimer, kReqMs);
    WriteByte(REQ);
}

void SerialLink::TakeNext() {
    current_.bytes[0] = 0;
    if (queue_.empty()) {
        tx_ = TxState::TxIdle;
        return;
    }
    // A copy, because the queue's own element is gone after pop_front.
    const CtiMsg next = queue_.front();
    queue_.pop_front();
    StartMessage(next);
}

void SerialLink::RetryOrDrop() {
    // A missing RDY, a missing ACK and a NAK share this one counter. When it runs out the message
    // is given up and the next one starts.
    if (--retries_ > 0) {
        tx_ = TxState::TxWaitReady;
        timers_.StartTimer(ReqTimer, kReqMs);
        WriteByte(REQ);
    } else {
        TakeNext();
    }
}

void SerialLink::TxByte(std::uint8_t b) {
    if (tx_ == TxState::TxWaitReady && b == RDY) {
        timers_.StopTimer(ReqTimer);
        // Encoded anew for each RDY, so a repeat uses the checksum base valid at that time.
        const std::vector<std::uint8_t> frame = EncodeFrame(current_, ChecksumBase());
        tx_ = TxState::TxWaitAck;
        timers_.StartTimer(AckTimer, kAckMs);
        port_.Write(frame.data(), frame.size());
    } else if (tx_ == TxState::TxWaitAck && b == ACK) {
        timers_.StopTimer(AckTimer);
        TakeNext();
    } else if (tx_ == TxState::TxWaitAck && b == NAK) {
        timers_.StopTimer(AckTimer);
        RetryOrDrop();
    }
    // Anything else (a late ACK, a second RDY) is ignored; the running timer goes on.
}

void SerialLink::TxTimer(int id) {
    // An expiry counts only in the state its timer belongs to.
    if (id == ReqTimer && tx_ == TxState::TxWaitReady)
        RetryOrDrop();
    else if (id == AckTimer && tx_ == TxState::TxWaitAck)
        RetryOrDrop();
}

// ---- Receiver ----

bool SerialLink::HoldBuffer() {
    // The buffer is gone once it has been moved into a notice. Otherwise the present one is
    // cleared and used again.
    if (!buffer_) {
        buffer_.reset(new (std::nothrow) CtiMsg());
        return buffer_ != nullptr;
    }
    buffer_->bytes.fill(0);
    return true;
}

void SerialLink::StartTest() {
    WriteByte(TEST);
    timers_.StartTimer(TestTimer, kTestMs);
    rx_ = RxState::RxTest;
}

void SerialLink::BeginFrame() {
    // Without a buffer no RDY is sent, so the exchange does not begin a frame that could not be
    // stored.
    if (!HoldBuffer()) {
        StartTest();
        return;
    }
    count_ = 0;
    rx_ = RxState::RxFrame;
    timers_.StartTimer(CharTimer, kCharMs);
    WriteByte(RDY);
}

void SerialLink::Append(std::uint8_t b) {
    // A frame longer than the buffer can never be a message of ours: treat it
    // as a protocol error instead of writing past the 255 frame bytes.
    if (!buffer_ || count_ >= CtiMsg::kSize - 1) {
        StartTest();
        return;
    }
    buffer_->bytes[++count_] = b;
    // Also returns from the escape state, and from the state after a frame, where a next frame may
    // follow without a new REQ.
    rx_ = RxState::RxFrame;
    timers_.StartTimer(CharTimer, kCharMs);
}

void SerialLink::EndOfFrame() {
    // Two bytes or fewer hold no data beside the checksum, so this END is taken as a protocol
    // error and not answered with NAK.
    if (count_ <= 2) {
        StartTest();
        return;
    }
    if (!FrameChecksumOk(buffer_->bytes.data() + 1, count_, ChecksumBase()) ||
        !FrameLengthOk(buffer_->bytes.data() + 1, count_)) {
        // Starts again from an empty buffer but stays in the frame state, so the repeat is
        // accepted with or without a new REQ.
        buffer_->bytes.fill(0);
        count_ = 0;
        WriteByte(NAK);
        timers_.StartTimer(CharTimer, kCharMs);
        rx_ = RxState::RxFrame;
        return;
    }
    const bool fromFrame = rx_ == RxState::RxFrame;
    WriteByte(ACK);
    buffer_->bytes[0] = static_cast<std::uint8_t>(count_);
    notices_.push_back({target_, static_cast<unsigned>(count_), std::move(buffer_)});
    // The move above left no buffer, and a frame that follows directly needs one.
    HoldBuffer();
    count_ = 0;
    if (fromFrame)
        timers_.StartTimer(CharTimer, kCharMs);
    rx_ = RxState::RxAfterFrame;
}

void SerialLink::PostNotice(std::uint8_t kind) {
    if (!HoldBuffer())
        return;
    buffer_->bytes[0] = kind;
    // The parameter 1 marks a link notice, whose kind is in byte 0. It cannot be mistaken for a
    // message, as an accepted frame counts at least 11 bytes.
    notices_.push_back({target_, 1u, std::move(buffer_)});
}

void SerialLink::RxByte(std::uint8_t b) {
    switch (rx_) {
    case RxState::RxIdle:
        timers_.StopTimer(IdleTimer);
        if (b == REQ)
            BeginFrame();
        else if (b == TEST)
            WriteByte(TESTACK);
        else
            StartTest();
        return;

    case RxState::RxTest:
        timers_.StopTimer(TestTimer);
        if (b == TESTACK) {
            rx_ = RxState::RxIdle;
            // The return is reported only after a reported loss, and once for each.
            if (linkDown_) {
                PostNotice(TkLinkTarget::kLinkBack);
                linkDown_ = false;
            }
        } else if (b == TEST) {
            WriteByte(TESTACK);
            rx_ = RxState::RxIdle;
        } else {
            // Any other byte is dropped, and the wait for TESTACK starts over.
            timers_.StartTimer(TestTimer, kTestMs);
        }
        return;

    case RxState::RxFrame:
    case RxState::RxAfterFrame:
        timers_.StopTimer(CharTimer);
        // Only silences in a row count; any byte within the frame starts the count again.
        charExpiries_ = 0;
        if (!IsReserved(b)) {
            Append(b);
        } else if (b == ESC) {
            timers_.StartTimer(CharTimer, kCharMs);
            rx_ = RxState::RxEscape;
        } else if (b == REQ) {
            // A REQ inside a frame means the sender starts over, so what was collected is
            // discarded.
            BeginFrame();
        } else if (b == TEST) {
            WriteByte(TESTACK);
            rx_ = RxState::RxIdle;
        } else if (b == WAIT || b == TESTACK) {
            // Wait for the next byte without a time limit.
        } else if (b == END) {
            EndOfFrame();
        } else {
            StartTest(); // 0xE9-0xEF have no meaning
        }
        return;

    case RxState::RxEscape:
        timers_.StopTimer(CharTimer);
        // 0x08 after ESC is stored as the data byte 0xE8 and does not end the frame.
        Append(Unescape(b));
        return;
    }
}

void SerialLink::RxTimer(int id) {
    switch (rx_) {
    case RxState::RxIdle:
        if (id == IdleTimer)
            StartTest();
        return;
    case RxState::RxTest:
        if (id != TestTimer)
            return;
        // The first unanswered test reports the loss and goes back to idle. While the link stays
        // down, later unanswered tests repeat TEST at once without another notice.
        if (!linkDown_) {
            PostNotice(TkLinkTarget::kLinkLost);
            linkDown_ = true;
            rx_ = RxState::RxIdle;
        } else {
            StartTest();
        }
        return;
    case RxState::RxFrame:
        if (id != CharTimer)
            return;
        // From a count of 0, four expiries each send WAIT to ask for more, and the fifth gives up
        // the frame and tests the line.
        if (charExpiries_ <= 3) {
            WriteByte(WAIT);
            timers_.StartTimer(CharTimer, kCharMs);
            ++charExpiries_;
        } else {
            StartTest();
        }
        return;
    case RxState::RxAfterFrame:
        // No further frame followed, so the receiver goes idle and the quiet period begins.
        if (id == CharTimer)
            rx_ = RxState::RxIdle;
        return;
    case RxState::RxEscape:
        // Silence after ESC gets no WAIT; the line is tested at the first expiry.
        if (id == CharTimer)
            StartTest();
        return;
    }
}

} // namespace kalvoran
