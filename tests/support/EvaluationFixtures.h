/*
 * Generates a reproducible list of charge records for evaluation tests. Times follow from the
 * record's index, while the other varying values come from a small generator with a fixed seed, so
 * equal arguments give equal records.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GebSatz.h"
#include "data/RufnummerText.h"

namespace kalvoran::test {

// A deterministic month of office calls: `anzahl` records of `teilnehmer`
// participants (0x10 on), local, long-distance and provider numbers, a few
// unknown amounts, in time order.
inline std::vector<GebSatz> SampleCharges(std::size_t anzahl, int teilnehmer = 24) {
    std::vector<GebSatz> v;
    v.reserve(anzahl);
    std::uint32_t z = 12345;
    // Each call advances z, so adding, removing or reordering calls changes all later values. n
    // must not be 0, which also holds for teilnehmer.
    auto zufall = [&z](std::uint32_t n) {
        z = z * 1103515245u + 12345u;
        return (z >> 8) % n;
    };
    static const char* const vorwahl[] = {"030", "089", "0221", "01019089", "0170", "", "040", "01033069"};
    for (std::size_t i = 0; i < anzahl; ++i) {
        GebSatz s;
        // Spreads the records evenly over 30 days: with 100 records, number 1 falls on minute 432,
        // which is day 1 at 07:12.
        const std::size_t minute = i * 30 * 24 * 60 / (anzahl ? anzahl : 1);
        s.Jahr = 26;
        s.Monat = 11;
        s.Tag = static_cast<std::uint8_t>(1 + minute / (24 * 60));
        s.Stunde = static_cast<std::uint8_t>((minute / 60) % 24);
        s.Minute = static_cast<std::uint8_t>(minute % 60);
        s.Tln = static_cast<std::uint8_t>(0x10 + zufall(static_cast<std::uint32_t>(teilnehmer)));
        s.Dauer = 5 + zufall(1800);
        // 121 per started block of 90 seconds: 200 seconds cost 3 * 121 = 363.
        s.Betrag = i % 97 == 13 ? 0xFFFFFFFF : 121 * (1 + s.Dauer / 90);
        s.Port = static_cast<std::uint8_t>(zufall(4));
        s.Msn = static_cast<std::uint8_t>(zufall(3));
        s.Projekt = i % 5 == 0 ? static_cast<std::uint16_t>(zufall(4)) : 0xFFFF;
        std::string nummer = vorwahl[zufall(8)];
        nummer += std::to_string(2000000 + zufall(8000000));
        s.Nummer = RufnummerPacken(nummer);
        v.push_back(s);
    }
    return v;
}

} // namespace kalvoran::test
