#pragma once

#include <cstdint>
#include <vector>

namespace kalvoran::pbxsim {

// Control bytes of the serial line.
enum : std::uint8_t {
    kEsc = 0xE0,
    kWait = 0xE1,
    kReq = 0xE2,
    kRdy = 0xE3,
    kAck = 0xE4,
    kNak = 0xE5,
    kTest = 0xE6,
    kTestAck = 0xE7,
    kEnd = 0xE8,
};

// Checksum bases of the two software generations.
constexpr std::uint16_t kChecksumBaseG2 = 0xB000;
constexpr std::uint16_t kChecksumBaseG3 = 0x8000;

// The line's 16-bit checksum of the unescaped frame bytes.
std::uint16_t FrameChecksum(const std::uint8_t* bytes, std::size_t count, std::uint16_t base);

// The bytes on the line for a message laid out from offset 0: offsets 1 to
// the length byte, checksum high and low byte, END; every byte 0xE0-0xEF of
// these escaped as ESC and its low nibble. `corrupt` flips the checksum's
// low byte, for the fault that sends a damaged frame.
std::vector<std::uint8_t> EncodeFrame(const std::vector<std::uint8_t>& message, std::uint16_t base,
                                      bool corrupt = false);

const char* ControlByteName(std::uint8_t b);

} // namespace kalvoran::pbxsim
