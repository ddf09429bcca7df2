#pragma once

namespace kalvoran {

// Which kind of data a file holds, as the open commands name it.
enum class DatenArt : int { Charges = 0, Anrufe = 1 };

// The file versions the loader recognises by their header text.
enum class DateiVersion {
    Unbekannt,
    GebV300,   // "Gebuehrend. V3.00", the current charge file
    GebV20,    // "Gebuehrendaten V2.0"
    GebV207,   // "Gebuehrend. V2.07"
    Geb40xV10, // "Gebuehrendaten ORMALIX 40x V1.0": dates without a year
    Geb40xV1,  // "Gebuehrendaten ORMALIX 40x V1.x", x another digit
    AnrV20,    // "Anrufdaten V2.0", the current call file
    Anr40xV10, // "Anrufdaten ORMALIX 40x V1.0": dates without a year
    Anr40xV1,  // "Anrufdaten ORMALIX 40x V1.x"
};

} // namespace kalvoran
