#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Timers.h"
#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

// The exchange's end of the serial line: answers REQ with RDY and takes the
// frame that follows (ACK, or NAK on a wrong checksum), answers TEST with
// TESTACK, and sends its own messages as REQ, frame after RDY, and up to
// three attempts per message. It also produces the line faults of the
// scenario.
class ExchangeLine {
public:
    // `urgent` marks RDY, ACK and NAK: the far side routes them to its
    // transmitter in any state, so a paced writer may put them ahead of frame
    // bytes still waiting to go out.
    using Writer = std::function<void(const std::vector<std::uint8_t>& bytes, bool urgent)>;
    // A received message laid out from offset 0 (byte 0 = frame bytes
    // without the checksum).
    using Deliver = std::function<void(const std::vector<std::uint8_t>& message)>;
    using Note = std::function<void(const std::string& text)>;

    // Timers are started with the ids timerBase .. timerBase + 3.
    ExchangeLine(TimerHost& timers, int timerBase, std::uint16_t checksumBase, Faults faults, Writer write,
                 Deliver deliver);

    void SetNote(Note note) { note_ = std::move(note); }
    // Time one byte takes on the line, so that waiting for an ACK starts
    // counting when the frame is out.
    void SetByteMicros(int us) { byteMicros_ = us; }

    void Send(const std::vector<std::uint8_t>& message);
    void OnByte(std::uint8_t b);
    bool OnTimer(int id);

    bool Silent() const { return silent_; }
    int FramesReceived() const { return framesReceived_; }
    int FramesSent() const { return framesSent_; }

private:
    enum class Rx { Idle, Frame, Escape };
    enum class Tx { Idle, WaitReady, WaitAck };

    void Write(std::vector<std::uint8_t> bytes, bool urgent);
    void WriteControl(std::uint8_t b);
    void Receiver(std::uint8_t b);
    void FrameEnd();
    void BeginFrame();
    void StartNext();
    void Retry();
    void SendCurrent();
    void GoSilent(int ms);
    void BeginPendingSilence();
    void Tell(const std::string& text) const;

    TimerHost& timers_;
    int base_;
    std::uint16_t checksumBase_;
    Faults faults_;
    Writer write_;
    Deliver deliver_;
    Note note_;
    int byteMicros_ = 0;

    Rx rx_ = Rx::Idle;
    std::vector<std::uint8_t> frame_;
    Tx tx_ = Tx::Idle;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::vector<std::uint8_t> current_;
    int retries_ = 0;

    bool silent_ = false;
    bool lossDone_ = false;
    int pendingSilence_ = 0; // -1 for good, > 0 milliseconds, once the answer is out
    int framesReceived_ = 0; // correct frames seen, dropped ones included
    int delivered_ = 0;
    int framesSent_ = 0; // frame transmissions, repetitions included
};

} // namespace kalvoran::pbxsim
