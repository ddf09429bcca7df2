#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pbx/link/CtiMsg.h"

namespace kalvoran {

// Control bytes of the serial line. Every byte 0xE0-0xEF is reserved for the
// protocol and travels escaped inside a frame; bytes 0xF0-0xFF are data.
namespace linkctl {
inline constexpr std::uint8_t ESC = 0xE0;
inline constexpr std::uint8_t WAIT = 0xE1;
inline constexpr std::uint8_t REQ = 0xE2;
inline constexpr std::uint8_t RDY = 0xE3;
inline constexpr std::uint8_t ACK = 0xE4;
inline constexpr std::uint8_t NAK = 0xE5;
inline constexpr std::uint8_t TEST = 0xE6;
inline constexpr std::uint8_t TESTACK = 0xE7;
inline constexpr std::uint8_t END = 0xE8;

inline constexpr bool IsReserved(std::uint8_t b) {
    return (b & 0xF0) == 0xE0;
}
} // namespace linkctl

// The two checksum bases: 0xB000 for exchanges of software generation "2",
// 0x8000 for all others.
inline constexpr std::uint16_t kChecksumBaseGen2 = 0xB000;
inline constexpr std::uint16_t kChecksumBaseDefault = 0x8000;

// The frame checksum over unescaped bytes: per byte, s = (s >> 1) + (s odd ? base : 0),
// then s += byte, modulo 65536.
std::uint16_t LinkChecksum(const std::uint8_t* bytes, std::size_t size, std::uint16_t base);

// Appends b as it travels inside a frame: reserved bytes as ESC and their low nibble.
void AppendEscaped(std::vector<std::uint8_t>& out, std::uint8_t b);

// The byte that followed ESC, restored.
inline constexpr std::uint8_t Unescape(std::uint8_t b) {
    return static_cast<std::uint8_t>(0xE0 | (b & 0x0F));
}

// The frame of msg as it goes on the wire: message bytes 1 to Length(), the
// checksum high byte, its low byte (all escaped), then END.
std::vector<std::uint8_t> EncodeFrame(const CtiMsg& msg, std::uint16_t base);

// Whether `size` unescaped frame bytes end in the right checksum (high byte
// first) over the bytes before it. Frames of 2 bytes or fewer are never right.
bool FrameChecksumOk(const std::uint8_t* bytes, std::size_t size, std::uint16_t base);

// Whether `size` unescaped frame bytes (message bytes 1 on, then the two
// checksum bytes) are as many as the frame's own data length says: the nine
// header bytes up to n, n data bytes and the checksum. The 16-bit checksum
// misses a share of the bytes a noisy line drops or adds; the count catches
// those. The length byte at offset 0 is not consulted.
bool FrameLengthOk(const std::uint8_t* bytes, std::size_t size);

// Decodes one frame's wire bytes (everything up to and including END) into the
// message it carries: byte 0 = count of frame bytes (checksum included), then the
// unescaped bytes. Nothing when the bytes are not one well-formed frame with a
// right checksum and a right byte count, or do not fit 255 frame bytes.
std::optional<CtiMsg> DecodeFrame(const std::uint8_t* wire, std::size_t size, std::uint16_t base);

} // namespace kalvoran
