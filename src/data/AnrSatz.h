#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/GebSatz.h"

namespace kalvoran {

// One call record (an incoming call). The same 22-byte layout is used by the
// current call file.
struct AnrSatz {
    static constexpr std::size_t kSize = 22;

    std::uint16_t Dauer = 0; // seconds
    std::uint8_t Jahr = 0;   // two digits
    std::uint8_t Monat = 0;
    std::uint8_t Tag = 0;
    std::uint8_t Stunde = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Tln = 0; // called participant; 0xAA shows as "AVA", 255 = left out of exports
    std::uint8_t Port = 0;
    std::uint8_t Msn = 0;
    Rufnummer Nummer{}; // the caller's number (`Rufnummer` field)

    static AnrSatz Read(const std::uint8_t* bytes);
    void ReadFrom(const std::uint8_t* bytes);
    void Write(std::uint8_t* bytes) const;

    bool operator==(const AnrSatz&) const = default;
};

// Inline: the loaders read thousands of records at a time.
inline void AnrSatz::ReadFrom(const std::uint8_t* b) {
    AnrSatz& s = *this;
    s.Dauer = LeU16(b + 0);
    s.Jahr = b[2];
    s.Monat = b[3];
    s.Tag = b[4];
    s.Stunde = b[5];
    s.Minute = b[6];
    s.Tln = b[7];
    s.Port = b[8];
    s.Msn = b[9];
    std::memcpy(s.Nummer.data(), b + 10, sizeof s.Nummer);
}

inline AnrSatz AnrSatz::Read(const std::uint8_t* b) {
    AnrSatz s;
    s.ReadFrom(b);
    return s;
}

inline void AnrSatz::Write(std::uint8_t* b) const {
    PutLeU16(b + 0, Dauer);
    b[2] = Jahr;
    b[3] = Monat;
    b[4] = Tag;
    b[5] = Stunde;
    b[6] = Minute;
    b[7] = Tln;
    b[8] = Port;
    b[9] = Msn;
    std::memcpy(b + 10, Nummer.data(), sizeof Nummer);
}

} // namespace kalvoran
