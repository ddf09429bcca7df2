#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pbx/ops/SpeedDial.h"
#include "phonebook/HandsetProtocol.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

// What the speed-dial write and the handset write take from the phone book,
// in its order.
std::vector<SpeedDialTarget> SpeedDialTargets(const Telefonbuch& buch);
std::vector<HandsetSource> T9Sources(const Telefonbuch& buch);

// Takes the telephone's phone book into the phone book: every number it does
// not know yet becomes a new entry ("Name,Vorname" split at the comma),
// marked T9. Returns the number of entries added.
int T9Uebernehmen(Telefonbuch& buch, const std::vector<HandsetEntry>& tabelle, std::string_view eigeneOkz);

// One position read from the exchange's speed-dial memory, with the name of
// the phone-book entry that has its number (empty when none).
struct KurzwahlZeile {
    std::uint16_t Position = 0;
    std::uint16_t Kwz = 0;
    std::string Nummer;
    std::string Name;
    bool Shortened = false;
    // A phone-book entry has the number but another speed-dial number.
    bool Differs = false;
};
std::vector<KurzwahlZeile> KurzwahlZeilen(const Telefonbuch& buch,
                                          const std::vector<SpeedDialPosition>& gelesen,
                                          std::string_view eigeneOkz);
// Gives the entries that have a read number that position's speed-dial
// number. Returns the number of entries changed.
int KurzwahlUebernehmen(Telefonbuch& buch, const std::vector<SpeedDialPosition>& gelesen,
                        std::string_view eigeneOkz);

} // namespace kalvoran
