#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/Timers.h"
#include "pbx/link/CtiMsg.h"
#include "pbx/link/LinkCodec.h"
#include "pbx/link/SerialPort.h"
#include "pbx/link/TkLink.h"

namespace kalvoran {

// The direct V.24 line to the exchange: a request/ready handshake before every
// frame, escaped control bytes, a checksum, acknowledgement or rejection of each
// frame, WAIT inside stalled frames and a link test after quiet periods.
//
// Everything runs on the user-interface thread: the port's listener hands the
// bytes it reads to OnPortBytes, the timer host calls OnTimer. Each byte and each
// timer expiry is one event, handled to its end (and its notifications
// delivered) before the next one starts.
class SerialLink final : public TkLink, private SerialPort::Listener {
public:
    enum TimerId { CharTimer = 1, TestTimer = 2, ReqTimer = 3, IdleTimer = 4, AckTimer = 5 };
    static constexpr int kCharMs = 500;
    static constexpr int kTestMs = 1000;
    static constexpr int kReqMs = 500;
    static constexpr int kIdleMs = 9000;
    static constexpr int kAckMs = 1000;
    // Messages waiting behind the one being sent; Send refuses more.
    static constexpr std::size_t kQueueCapacity = 1000;
    static constexpr int kAttempts = 3;

    enum class TxState { TxIdle, TxWaitReady, TxWaitAck };
    enum class RxState { RxIdle, RxTest, RxFrame, RxEscape, RxAfterFrame };

    // The timer host must call OnTimer for each expiry of a timer it started.
    SerialLink(SerialPort& port, TimerHost& timers);
    ~SerialLink() override;
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    bool Open(TkLinkTarget* target, int portNumber, int baudIndex) override;
    bool Close() override;
    // Queues a copy of msg; false (and the message dropped) only when the link
    // is not open or kQueueCapacity messages are already waiting.
    bool Send(const CtiMsg& msg) override;
    void SetTarget(TkLinkTarget* target) override { target_ = target; }

    void OnTimer(int id);
    // Feeds received bytes as if the port had read them (also used by the port).
    void OnPortBytes(const std::uint8_t* bytes, std::size_t size) override;

    // The checksum base in force: the global LinkChecksumBase, read for every
    // frame, so a change after the configuration read applies at once; unless
    // SetChecksumBase fixed one for this link (a tool talking to a simulated
    // exchange of a known generation).
    std::uint16_t ChecksumBase() const;
    void SetChecksumBase(std::uint16_t base) {
        fixedBase_ = base;
        hasFixedBase_ = true;
    }

    bool IsOpen() const { return open_; }
    TxState Tx() const { return tx_; }
    RxState Rx() const { return rx_; }
    bool LinkDown() const { return linkDown_; }
    std::size_t QueuedCount() const { return queue_.size(); }

private:
    struct Notice {
        TkLinkTarget* target;
        unsigned param;
        std::unique_ptr<CtiMsg> buffer;
    };

    void OnPortHangup() override;
    void OnByte(std::uint8_t b);
    void AfterEvent();
    void DeliverNotices();
    void Reset();

    void WriteByte(std::uint8_t b);

    // Transmitter.
    void TxByte(std::uint8_t b);
    void TxTimer(int id);
    void StartMessage(const CtiMsg& msg);
    void RetryOrDrop();
    void TakeNext();

    // Receiver.
    void RxByte(std::uint8_t b);
    void RxTimer(int id);
    void BeginFrame();
    void StartTest();
    void Append(std::uint8_t b);
    void EndOfFrame();
    bool HoldBuffer();
    void PostNotice(std::uint8_t kind);

    SerialPort& port_;
    TimerHost& timers_;
    TkLinkTarget* target_ = nullptr;
    bool open_ = false;
    bool hasFixedBase_ = false;
    std::uint16_t fixedBase_ = 0;

    TxState tx_ = TxState::TxIdle;
    CtiMsg current_;
    int retries_ = 0;
    std::deque<CtiMsg> queue_;

    RxState rx_ = RxState::RxIdle;
    std::unique_ptr<CtiMsg> buffer_;
    std::size_t count_ = 0;
    int charExpiries_ = 0;
    bool linkDown_ = false;

    std::deque<Notice> notices_;
};

} // namespace kalvoran
