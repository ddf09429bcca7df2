#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "settings/Grundeinst.h"

namespace kalvoran {

using ProviderTabelle = std::array<ProviderEintrag, Grundeinst::kProviders>;

inline constexpr char kProviderNeu[] = "Neuer Eintrag";

// The dialog's fields as typed.
struct ProviderFields {
    std::string Name;
    std::string Nummer;
    std::string Kommentar;
};

// Takes the fields into entry e: with a name and a number all three are cut
// to their limits and trimmed; otherwise the entry becomes free. Returns
// whether it is used.
bool ProviderUebernehmen(ProviderEintrag& e, const ProviderFields& f);

// Number of used entries (they stand in an unbroken run from the first).
std::size_t ProviderAnzahl(const ProviderTabelle& t);

// Makes entry i free and moves every following entry down by one, so that
// the table keeps no gap.
void ProviderEntfernen(ProviderTabelle& t, std::size_t i);

// "Neu": when the last used entry has a name and a number and fewer than 20
// are used, the next position becomes "Neuer Eintrag" with empty number and
// comment; returns its index, or -1 when nothing was added.
int ProviderNeu(ProviderTabelle& t);

} // namespace kalvoran
