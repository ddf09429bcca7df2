#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalvoran {

// Packed telephone number as the exchange delivers it: two digits a byte,
// high nibble first, 0xF filled.
using Rufnummer = std::array<std::uint8_t, 12>;

// One charge record. The same 30-byte layout is used by the current charge
// file, so Read/Write are the only way it reaches or leaves bytes.
struct GebSatz {
    static constexpr std::size_t kGroesse = 30;

    std::uint32_t Betrag = 0;  // thousandths of the currency unit; 0xFFFFFFFF = unknown
    std::uint32_t Dauer = 0;   // seconds
    std::uint16_t Projekt = 0; // 0..999, 0xFFFF = none (above 1000 also none)
    std::uint8_t Tln = 0;      // 0 = unknown ("NN"), 255 = left out everywhere
    std::uint8_t Jahr = 0;     // two digits
    std::uint8_t Monat = 0;
    std::uint8_t Tag = 0;
    std::uint8_t Stunde = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Port = 0; // zero-based; shown + 1
    std::uint8_t Msn = 0;  // 0..9, 10 and above see PortText
    Rufnummer Nummer{};    // the record's `Rufnummer` field

    // Reads the 30 bytes at `bytes`.
    static GebSatz Read(const std::uint8_t* bytes);
    // Writes the 30 bytes to `bytes`.
    void Write(std::uint8_t* bytes) const;

    bool operator==(const GebSatz&) const = default;
};

} // namespace kalvoran
