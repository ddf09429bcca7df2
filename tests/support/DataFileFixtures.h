#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/AnrSatz.h"
#include "data/GebSatz.h"
#include "data/Message.h"

namespace kalvoran {

// Readable failures in tests comparing messages.
inline void PrintTo(const Message& m, std::ostream* os) {
    *os << "{" << m.TextId << ", " << m.TitleId << ", \"" << m.Pfad << "\", " << m.Number1 << ", "
        << m.Number2 << "}";
}

} // namespace kalvoran

namespace kalvoran::test {

// Data files of every version, written byte by byte from the file layouts
// (not through the program's writers). `anzahl` overrides the count field to
// build damaged files. The record values that a version cannot hold are
// simply not written (see each layout).

std::string GebV300Datei(const std::vector<GebSatz>& s, std::optional<std::uint16_t> anzahl = {});
std::string GebV20Datei(const std::vector<GebSatz>& s, std::optional<std::uint16_t> anzahl = {});
std::string GebV207Datei(const std::vector<GebSatz>& s, std::optional<std::uint16_t> anzahl = {});
// "Gebuehrendaten ORMALIX 40x V1." + ziffer; with '0' the dates hold month,
// day, hour and minute only.
std::string Geb40xDatei(const std::vector<GebSatz>& s, char ziffer, std::optional<std::uint16_t> anzahl = {});

std::string AnrV20Datei(const std::vector<AnrSatz>& s, std::optional<std::uint16_t> anzahl = {});
std::string Anr40xDatei(const std::vector<AnrSatz>& s, char ziffer, std::optional<std::uint16_t> anzahl = {});

// A packed number from its digits (0xF filled), for fixtures.
Rufnummer Nummer(const std::string& ziffern);

GebSatz Charge(std::uint8_t tln, std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
               std::uint8_t minute, std::uint32_t betrag, std::uint32_t dauer, const std::string& nummer,
               std::uint8_t port = 0, std::uint8_t msn = 0, std::uint16_t projekt = 0xFFFF);

AnrSatz Call(std::uint8_t tln, std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
             std::uint8_t minute, const std::string& nummer, std::uint16_t dauer = 0, std::uint8_t port = 0,
             std::uint8_t msn = 0);

} // namespace kalvoran::test
