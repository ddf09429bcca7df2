/*
 * Turns conversation packets into bytes and back, and reads them from a socket. EncodePacket
 * writes a body and puts its length in front. On the receiving side ReadFrom takes one chunk from
 * the socket and passes it to Feed, which keeps unfinished bytes in pending_ and has Decode parse
 * each complete body through a bounds-checked Cursor. A chunk may hold part of a packet or
 * several, so one reader has to stay with one stream.
 */
#include "platform/ConversationWire.h"

#include <cerrno>
#include <sys/socket.h>

namespace kalvoran::platform {

namespace {

// Low byte first: 300 (0x012C) goes out as 2C 01.
void Put16(std::vector<std::uint8_t>& out, std::size_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::size_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Each getter compares the bytes left with what it needs before it moves, so a body that is too
// short gives false instead of a read past its end.
class Cursor {
public:
    Cursor(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    bool Get8(std::uint8_t& v) {
        if (n_ < 1)
            return false;
        v = *p_++;
        --n_;
        return true;
    }
    // Reverses Put16 and Put32: the bytes 2C 01 with width 2 give 0x2C | 0x01 << 8 = 300.
    bool GetN(std::size_t width, std::size_t& v) {
        if (n_ < width)
            return false;
        v = 0;
        for (std::size_t i = 0; i < width; ++i)
            v |= static_cast<std::size_t>(p_[i]) << (8 * i);
        p_ += width;
        n_ -= width;
        return true;
    }
    // Copies nothing: the pointer leads into the body and holds only as long as that does.
    bool GetBytes(std::size_t count, const std::uint8_t*& at) {
        if (n_ < count)
            return false;
        at = p_;
        p_ += count;
        n_ -= count;
        return true;
    }
    bool AtEnd() const { return n_ == 0; }

private:
    const std::uint8_t* p_;
    std::size_t n_;
};

bool Decode(const std::uint8_t* body, std::size_t size, ConvPacket& packet) {
    Cursor c(body, size);
    std::uint8_t type = 0, ok = 0;
    std::size_t id = 0, n = 0;
    const std::uint8_t* at = nullptr;
    // The range test relies on the type values running without a gap from Connect to Disconnect.
    if (!c.Get8(type) || type < ConvPacket::Connect || type > ConvPacket::Disconnect)
        return false;
    if (!c.GetN(4, id) || !c.Get8(ok))
        return false;
    packet.type = static_cast<ConvPacket::Type>(type);
    packet.id = static_cast<std::uint32_t>(id);
    packet.ok = ok != 0;
    if (!c.GetN(2, n) || !c.GetBytes(n, at))
        return false;
    packet.name.assign(reinterpret_cast<const char*>(at), n);
    if (!c.GetN(2, n) || !c.GetBytes(n, at))
        return false;
    packet.format.assign(reinterpret_cast<const char*>(at), n);
    if (!c.GetN(4, n) || !c.GetBytes(n, at))
        return false;
    packet.data.assign(at, at + n);
    // Bytes left over after the data field make the packet malformed.
    return c.AtEnd();
}

} // namespace

std::vector<std::uint8_t> EncodePacket(const ConvPacket& packet) {
    std::vector<std::uint8_t> body;
    body.push_back(packet.type);
    Put32(body, packet.id);
    body.push_back(packet.ok ? 1 : 0);
    Put16(body, packet.name.size());
    body.insert(body.end(), packet.name.begin(), packet.name.end());
    Put16(body, packet.format.size());
    body.insert(body.end(), packet.format.begin(), packet.format.end());
    Put32(body, packet.data.size());
    body.insert(body.end(), packet.data.begin(), packet.data.end());
    std::vector<std::uint8_t> out;
    // The prefix doesn't count itself: with empty name, format and data the body is 1+4+1+2+2+4 =
    // 14 bytes and the result 18.
    Put32(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool ConvPacketReader::Feed(const std::uint8_t* bytes, std::size_t size, std::vector<ConvPacket>& out) {
    pending_.insert(pending_.end(), bytes, bytes + size);
    std::size_t at = 0;
    bool good = true;
    while (pending_.size() - at >= 4) {
        const std::size_t length = pending_[at] | (pending_[at + 1] << 8) | (pending_[at + 2] << 16) |
                                   (static_cast<std::size_t>(pending_[at + 3]) << 24);
        // Tested before waiting for the body, so an oversized announcement is refused at once
        // rather than collected.
        if (length > kConvMaxPacket) {
            good = false;
            break;
        }
        if (pending_.size() - at - 4 < length)
            break;
        ConvPacket packet;
        if (!Decode(pending_.data() + at + 4, length, packet)) {
            good = false;
            break;
        }
        out.push_back(std::move(packet));
        at += 4 + length;
    }
    // Consumed packets are removed once, after the loop; an unfinished one stays in front for the
    // next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    // After a bad packet the next boundary is unknown, so the rest is dropped. Packets decoded
    // before it remain in out.
    if (!good)
        pending_.clear();
    return good;
}

ConvPacketReader::Read ConvPacketReader::ReadFrom(int fd, std::vector<ConvPacket>& out) {
    for (;;) {
        std::uint8_t buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            return Feed(buffer, static_cast<std::size_t>(n), out) ? Read::More : Read::Gone;
        if (n < 0 && errno == EINTR)
            continue;
        return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ? Read::Gone : Read::Drained;
    }
}

std::string ConversationSocketPath(const std::string& dir, const std::string& service) {
    return dir + "/" + service + ".conv";
}

} // namespace kalvoran::platform
