#pragma once

#include <cstddef>
#include <cstdint>

#include "data/GebSatz.h"

namespace kalvoran {

// One call record (an incoming call). The same 22-byte layout is used by the
// current call file.
struct AnrSatz {
    static constexpr std::size_t kGroesse = 22;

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
    void Write(std::uint8_t* bytes) const;

    bool operator==(const AnrSatz&) const = default;
};

} // namespace kalvoran
