#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvoran::platform {

// The packets of a conversation between the CTI server and its clients on a
// local stream socket. Every packet has the same layout (little-endian):
//   u32 length of what follows, u8 type, u32 id, u8 ok,
//   u16 n + n bytes name (topic or item), u16 n + n bytes format,
//   u32 n + n bytes data.
// Requests carry an id that their reply repeats, so a reply that comes after
// its transaction timed out is never taken for the next one's.
struct ConvPacket {
    enum Type : std::uint8_t {
        Connect = 1,     // client: name = topic
        Reply = 2,       // server: ok, id of the request
        AdviseStart = 3, // client: name = item, format
        AdviseStop = 4,  // client: name = item, format
        Poke = 5,        // client: name = item, format, data
        AdviseData = 6,  // server: name = item, format, data
        Disconnect = 7,  // either side
    };

    Type type = Reply;
    std::uint32_t id = 0;
    bool ok = false;
    std::string name;
    std::string format;
    std::vector<std::uint8_t> data;
};

// Largest packet either side accepts; a peer that announces more is cut off.
inline constexpr std::size_t kConvMaxPacket = 64 * 1024;

std::vector<std::uint8_t> EncodePacket(const ConvPacket& packet);

// Collects bytes from the socket and cuts them into packets.
class ConvPacketReader {
public:
    // Appends bytes; complete packets go to out. False when the stream is
    // malformed (the connection must then be dropped).
    bool Feed(const std::uint8_t* bytes, std::size_t size, std::vector<ConvPacket>& out);

    enum class Read { More, Drained, Gone };
    // One non-blocking read from fd into the packets: More when bytes came
    // (read again), Drained when nothing is waiting, Gone when the peer
    // closed, failed or sent what is no packet.
    Read ReadFrom(int fd, std::vector<ConvPacket>& out);

private:
    std::vector<std::uint8_t> pending_;
};

// The socket of service in dir.
std::string ConversationSocketPath(const std::string& dir, const std::string& service);

} // namespace kalvoran::platform
