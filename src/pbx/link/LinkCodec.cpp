/*
 * Converts between messages and the frames of the serial line. EncodeFrame adds the checksum,
 * escapes reserved bytes and closes with END; DecodeFrame reverses this and rejects whatever does
 * not check out. Checksum and byte count are taken over unescaped bytes, so both work on the
 * message form and not on the wire form.
 */
#include "pbx/link/LinkCodec.h"

namespace kalvoran {

std::uint16_t LinkChecksum(const std::uint8_t* bytes, std::size_t size, std::uint16_t base) {
    std::uint16_t s = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // With base 0x8000 the bytes 01 02 give 0 + 1 = 1, then, as 1 is odd, 0 + 0x8000 + 2 =
        // 0x8002.
        s = static_cast<std::uint16_t>((s & 1) ? (s >> 1) + base : (s >> 1));
        s = static_cast<std::uint16_t>(s + bytes[i]);
    }
    return s;
}

void AppendEscaped(std::vector<std::uint8_t>& out, std::uint8_t b) {
    if (linkctl::IsReserved(b)) {
        out.push_back(linkctl::ESC);
        // A data byte 0xE8 travels as E0 08, so a receiver never takes it for END.
        out.push_back(static_cast<std::uint8_t>(b & 0x0F));
    } else {
        out.push_back(b);
    }
}

std::vector<std::uint8_t> EncodeFrame(const CtiMsg& msg, std::uint16_t base) {
    const std::size_t length = msg.Length();
    // Starts at offset 1: the byte at offset 0 is neither sent nor covered by the checksum.
    const std::uint16_t sum = LinkChecksum(msg.bytes.data() + 1, length, base);
    std::vector<std::uint8_t> out;
    // Worst case: each message and checksum byte is escaped into two, plus END.
    out.reserve(2 * (length + 2) + 1);
    for (std::size_t i = 1; i <= length; ++i)
        AppendEscaped(out, msg.bytes[i]);
    AppendEscaped(out, static_cast<std::uint8_t>(sum >> 8));
    AppendEscaped(out, static_cast<std::uint8_t>(sum & 0xFF));
    out.push_back(linkctl::END);
    return out;
}

bool FrameLengthOk(const std::uint8_t* bytes, std::size_t size) {
    constexpr std::size_t kHeaderBytes = CtiMsg::kHeaderSize - 1; // offsets 1 to 9
    constexpr std::size_t kChecksumBytes = 2;
    // The size is tested first so that the data length byte exists when it is read. Two data bytes
    // need 9 + 2 + 2 = 13 bytes.
    return size >= kHeaderBytes + kChecksumBytes &&
           size == kHeaderBytes + bytes[kHeaderBytes - 1] + kChecksumBytes;
}

bool FrameChecksumOk(const std::uint8_t* bytes, std::size_t size, std::uint16_t base) {
    if (size <= 2)
        return false;
    const std::uint16_t sum = LinkChecksum(bytes, size - 2, base);
    return bytes[size - 2] == (sum >> 8) && bytes[size - 1] == (sum & 0xFF);
}

std::optional<CtiMsg> DecodeFrame(const std::uint8_t* wire, std::size_t size, std::uint16_t base) {
    CtiMsg msg;
    std::size_t count = 0;
    bool escaped = false;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = wire[i];
        std::uint8_t value = b;
        // Tested before the control bytes, because the byte after ESC is data whatever its value.
        if (escaped) {
            value = Unescape(b);
            escaped = false;
        } else if (b == linkctl::ESC) {
            escaped = true;
            continue;
        } else if (b == linkctl::END) {
            if (i + 1 != size || !FrameChecksumOk(msg.bytes.data() + 1, count, base) ||
                !FrameLengthOk(msg.bytes.data() + 1, count))
                return std::nullopt;
            // This count includes the checksum, so a message with two data bytes gets 13 here,
            // where a request built for sending has 11.
            msg.bytes[0] = static_cast<std::uint8_t>(count);
            return msg;
        } else if (linkctl::IsReserved(b)) {
            return std::nullopt;
        }
        // Leaves offset 0 free for the count and keeps the increment below inside the buffer.
        if (count >= CtiMsg::kSize - 1)
            return std::nullopt;
        msg.bytes[++count] = value;
    }
    // The bytes ran out before an END.
    return std::nullopt;
}

} // namespace kalvoran
