#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/AnrSatz.h"
#include "data/Datum.h"
#include "data/Unsaved.h"

namespace kalvoran {

// A list reference to one call slot, with the number of calls from the same
// number that one line of the shortened call list stands for.
struct AnrBezug {
    AnrSatz* Satz = nullptr;
    std::uint16_t Wort = 0;
    std::uint8_t Wiederholungen = 0;
};

// The call container. The program holds one (Program::anrDaten) and hands it
// to what reads or fills it; tests and tools make their own.
struct AnrDaten {
    static constexpr std::size_t kCapacity = 150;
    static constexpr std::size_t kKennungLength = 16;

    AnrDaten();
    AnrDaten(const AnrDaten&) = delete;
    AnrDaten& operator=(const AnrDaten&) = delete;

    // Back to the state of a newly created container, but for the marks
    // (see GebDaten::Leeren).
    void Leeren();

    Datum VonDatum;
    Datum BisDatum;
    std::array<char, kKennungLength> Kennung{};
    std::uint16_t Anzahl = 0;
    std::array<AnrSatz, kCapacity> Satz{};
    std::array<AnrBezug, kCapacity> Bezug{};
    RecordMarks marks; // never part of a data file
};

// Makes reference i name slot i; the other fields of the references stay.
void AnrBezugInit(AnrDaten& daten);

// Orders the records in use oldest first by DatumsSchluessel.
void AnrSortieren(AnrDaten& daten);

} // namespace kalvoran
