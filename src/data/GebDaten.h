#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/Datum.h"
#include "data/GebSatz.h"
#include "data/Unsaved.h"

namespace kalvoran {

// A list reference to one record slot; evaluation list items carry these,
// never a copy of the record.
struct GebBezug {
    GebSatz* Satz = nullptr;
    std::uint16_t Wort = 0xFFFF;
};

// The charge container. The program holds one (Program::gebDaten) and hands
// it to what reads or fills it; tests and tools make their own. Not
// copyable, because the references point into its own slots.
struct GebDaten {
    static constexpr std::size_t kCapacity = 2000;
    static constexpr std::size_t kKennungLength = 20;

    GebDaten();
    GebDaten(const GebDaten&) = delete;
    GebDaten& operator=(const GebDaten&) = delete;

    // Back to the state of a newly created container, but for the marks:
    // they speak of the last download, which a load over its records does
    // not undo.
    void Leeren();

    // Time-of-day window of the evaluation filter.
    std::uint8_t VonStunde = 0;
    std::uint8_t BisStunde = 23;
    std::uint8_t VonMinute = 0;
    std::uint8_t BisMinute = 59;
    std::uint32_t MinBetragDlg = 0;
    // Range of the records; a Jahr of 255 in VonDatum asks the next
    // evaluation to set it afresh.
    Datum VonDatum;
    Datum BisDatum;
    std::uint32_t MinBetrag = 0;
    std::array<char, kKennungLength> Kennung{}; // header text of the data file, zero-terminated
    std::uint16_t Anzahl = 0;                   // slots 0..Anzahl-1 in use
    std::array<GebSatz, kCapacity> Satz{};
    std::array<GebBezug, kCapacity> Bezug{};
    std::array<std::uint8_t, kCapacity> Gruppe{}; // 1..4, 0 = none
    RecordMarks marks;                            // never part of a data file
};

// Makes reference i name slot i, with its word 0xFFFF, for all slots.
void GebBezugInit(GebDaten& daten);

} // namespace kalvoran
