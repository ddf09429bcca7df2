/*
 * Turns a message into the bytes sent on the line. EncodeFrame sums the plain bytes first and
 * escapes afterwards, so a receiver has to undo the escapes before it checks the sum.
 */
#include "pbxsim/WireBytes.h"

namespace kalvoran::pbxsim {

// Halves the sum before each byte and adds base if a 1 bit fell out, which makes the result depend
// on byte order. With base 0x8000, bytes 01 02 give 1, then 0 + 0x8000 + 2 = 0x8002. Overflow
// wraps at 16 bits.
std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::size_t count, std::uint16_t base) {
    std::uint16_t s = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool odd = (s & 1) != 0;
        s = static_cast<std::uint16_t>(s >> 1);
        if (odd)
            s = static_cast<std::uint16_t>(s + base);
        s = static_cast<std::uint16_t>(s + bytes[i]);
    }
    return s;
}

namespace {
void PutEscaped(std::vector<std::uint8_t>& out, std::uint8_t b) {
    if ((b & 0xF0) == 0xE0) {
        out.push_back(kEsc);
        out.push_back(static_cast<std::uint8_t>(b & 0x0F));
    } else {
        out.push_back(b);
    }
}
} // namespace

std::vector<std::uint8_t> EncodeFrame(const std::vector<std::uint8_t>& message, std::uint16_t base,
                                      bool corrupt) {
    std::vector<std::uint8_t> out;
    if (message.empty())
        return out;
    // The length byte is itself not sent. It is cut to the bytes present, so a value too large
    // cannot read past the end.
    std::size_t last = message[0];
    if (last > message.size() - 1)
        last = message.size() - 1;
    const std::uint8_t* body = message.data() + 1;
    std::uint16_t sum = FrameChecksum(body, last, base);
    if (corrupt)
        sum ^= 0x00FF;
    out.reserve(last * 2 + 6);
    for (std::size_t i = 0; i < last; ++i)
        PutEscaped(out, body[i]);
    // With base 0x8000 the message 02 AA E0 has sum 0x0135 and goes out as AA E0 00 01 35 E8.
    PutEscaped(out, static_cast<std::uint8_t>(sum >> 8));
    PutEscaped(out, static_cast<std::uint8_t>(sum & 0xFF));
    out.push_back(kEnd);
    return out;
}

const char* ControlByteName(std::uint8_t b) {
    switch (b) {
    case kEsc:
        return "ESC";
    case kWait:
        return "WAIT";
    case kReq:
        return "REQ";
    case kRdy:
        return "RDY";
    case kAck:
        return "ACK";
    case kNak:
        return "NAK";
    case kTest:
        return "TEST";
    case kTestAck:
        return "TESTACK";
    case kEnd:
        return "END";
    default:
        return "?";
    }
}

} // namespace kalvoran::pbxsim
