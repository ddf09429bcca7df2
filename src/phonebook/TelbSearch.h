#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "phonebook/TelbDatensatz.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

class Telefonbuch;
class TelbEintrag;

// The search of the phone book views: a text that begins with a digit is
// compared with the beginning of each Telefonnummer, any other with the
// beginning of each Name, ignoring case; the matches in list order. A text
// that begins with neither a letter nor a digit (or an empty one) finds
// nothing.
std::vector<TelbEintrag*> TelbSuchen(const Telefonbuch& buch, std::string_view text);

// A letter or digit of Windows-1252 (umlauts and accented letters count).
bool IsLetterOrDigit1252(unsigned char c);

// The records of every entry in list order (TelbStand, Telefonbuch.h).
TelbStand TakeTelbStand(const Telefonbuch& buch);

} // namespace kalvoran
