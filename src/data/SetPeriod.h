#pragma once

namespace kalvoran {

// After a load or a download a container's date range is the date of its
// first and of its last record. The container must hold at least one record.
template <class Container> void SetPeriod(Container& c) {
    const auto& erster = c.Satz[0];
    const auto& letzter = c.Satz[c.Anzahl - 1];
    c.VonDatum = {erster.Jahr, erster.Monat, erster.Tag};
    c.BisDatum = {letzter.Jahr, letzter.Monat, letzter.Tag};
}

} // namespace kalvoran
