#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvoran {

// The rules on the numbers of the phone book. Numbers are digit strings as
// the exchange reports them; a national number begins with "0".

// A number that begins with a digit 1 to 9 is a local one and gets the own
// area code (with its leading zero) in front; every other number, the empty
// one included, stays as it is.
void NormaliseNumber(std::string& nummer, std::string_view eigeneOkz);

// A number as people write it ("089 / 123-45", "+49 (0)89 12345") in the
// digit form the exchange dials: blanks, tabs, hyphens, slashes, dots and
// brackets go, a leading "+" becomes "00", and a "(0)" behind such an
// international prefix goes (it is not dialled from abroad). Any other
// character stays, so that what still cannot be dialled can be named.
std::string NormaliseRufnummer(std::string_view raw);

// Digits followed by nothing but "*" (either run may be empty).
bool RufnummerGueltig(std::string_view telefonnummer);

// The characters from the first "*" to the end: how many trailing digits of
// a dialled number the entry leaves open (its direct-dial filter). 0 without
// a "*".
std::size_t ExtensionLength(std::string_view telefonnummer);

// Whether an entry's telephone number stands for the normalised number n:
// the same length, the part before the filter equal, and n longer than the
// filter plus two (so that one- and two-digit numbers never match).
bool TelefonnummerMatches(std::string_view telefonnummer, std::string_view n);

// Whether an entry's fax number begins with n; w is the filter length of the
// entry's telephone number, which bounds the shortest n here as well.
bool FaxnummerMatches(std::string_view faxnummer, std::size_t w, std::string_view n);

// The text that replaces a matched number: the first 24 characters of the
// name, then, for an entry with a filter of w characters, "-" and the last w
// digits of n when the name leaves room (shorter than 23 - w), otherwise ","
// and the first name. At most 65 characters.
std::string NameText(std::string_view name, std::string_view vorname, std::size_t w, std::string_view n);

} // namespace kalvoran
