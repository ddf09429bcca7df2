#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/ByteOrder.h"

namespace kalvoran {

// Packed telephone number as the exchange delivers it: two digits a byte,
// high nibble first, 0xF filled.
using Rufnummer = std::array<std::uint8_t, 12>;

// One charge record. The same 30-byte layout is used by the current charge
// file, so Read/Write are the only way it reaches or leaves bytes.
struct GebSatz {
    static constexpr std::size_t kSize = 30;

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
    // The same into this record (what the loaders use: building a temporary
    // and copying it costs more than the reading itself).
    void ReadFrom(const std::uint8_t* bytes);
    // Writes the 30 bytes to `bytes`.
    void Write(std::uint8_t* bytes) const;

    bool operator==(const GebSatz&) const = default;
};

// Inline: the loaders read thousands of records at a time.
inline void GebSatz::ReadFrom(const std::uint8_t* b) {
    GebSatz& s = *this;
    s.Betrag = LeU32(b + 0);
    s.Dauer = LeU32(b + 4);
    s.Projekt = LeU16(b + 8);
    s.Tln = b[10];
    s.Jahr = b[11];
    s.Monat = b[12];
    s.Tag = b[13];
    s.Stunde = b[14];
    s.Minute = b[15];
    s.Port = b[16];
    s.Msn = b[17];
    std::memcpy(s.Nummer.data(), b + 18, sizeof s.Nummer);
}

inline GebSatz GebSatz::Read(const std::uint8_t* b) {
    GebSatz s;
    s.ReadFrom(b);
    return s;
}

inline void GebSatz::Write(std::uint8_t* b) const {
    PutLeU32(b + 0, Betrag);
    PutLeU32(b + 4, Dauer);
    PutLeU16(b + 8, Projekt);
    b[10] = Tln;
    b[11] = Jahr;
    b[12] = Monat;
    b[13] = Tag;
    b[14] = Stunde;
    b[15] = Minute;
    b[16] = Port;
    b[17] = Msn;
    std::memcpy(b + 18, Nummer.data(), sizeof Nummer);
}

} // namespace kalvoran
