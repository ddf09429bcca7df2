#pragma once

#include <memory>

#include "pbx/link/CtiMsg.h"

namespace kalvoran {

// Receives what a link delivers. Implemented by the connection engine's main
// window side and by the operation dialog; a link holds only a pointer to it.
//
// Notifications are posted: a link delivers them after it has finished the
// event that caused them (a received byte, a timer expiry, a socket read), never
// from inside Open, Send or Close. A target may therefore call Send, SetTarget
// and Close of the link from a notification. Close drops notifications that
// have not been delivered yet.
class TkLinkTarget {
public:
    virtual ~TkLinkTarget() = default;

    // A received message or a link notice (the window message WM_USER). The
    // buffer is a zero-filled 256-byte message and becomes the target's.
    //   serial link, correct frame: param = byte 0 = count of frame bytes
    //   serial link, link lost:     param = 1, byte 0 = kLinkLost
    //   serial link, link back:     param = 1, byte 0 = kLinkBack
    //   conversation link:          param = byte 0 of the data received
    virtual void OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) = 0;

    // The CTI server ended the conversation (the window message WM_CLOSE).
    virtual void OnLinkClosed() = 0;

    static constexpr std::uint8_t kLinkLost = 0;
    static constexpr std::uint8_t kLinkBack = 1;
};

// The line to the exchange: the serial link or the link to the CTI server.
class TkLink {
public:
    virtual ~TkLink() = default;

    // Opens the link with `target` receiving its notifications. portNumber is
    // 1-4 (ComPort + 1) and baudIndex 0-2 (2400, 4800, 9600); the link to the
    // CTI server ignores both. A failed Open leaves nothing open.
    virtual bool Open(TkLinkTarget* target, int portNumber, int baudIndex) = 0;

    // Closes the link; false when it was not open.
    virtual bool Close() = 0;

    // Sends msg (byte 0 and the bytes it counts). The serial link queues a copy
    // and reports true unless its queue is full; the link to the server reports
    // whether the transaction succeeded.
    virtual bool Send(const CtiMsg& msg) = 0;

    // Notifications go to target from now on; nothing else changes.
    virtual void SetTarget(TkLinkTarget* target) = 0;
};

} // namespace kalvoran
