#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvoran {

class Telefonbuch;
class TelbEintrag;

// The phone book and the address books of mail programs and telephones:
// vCard 2.1, 3.0 and 4.0 read, vCard 4.0 written. Texts in the files are
// UTF-8 (vCard 2.1 may name another CHARSET); inside the program they are
// Windows-1252 as everywhere.

// A telephone number of a vCard in the exchange's digit form: "+49 89 123-45"
// becomes "00498912345", or "08912345" when the own country code eigeneLkz is
// "0049"; a local number gets the own area code eigeneOkz in front; blanks,
// hyphens, slashes, dots, brackets and a "(0)" behind the country code go.
// A "tel:" URI is taken without its parameters, an extension ("x", "ext",
// ",") is cut off, a trailing direct-dial filter ("*") stays. Empty when no
// usable number remains (letters, fewer than three digits, longer than the
// 24 characters of a phone book number).
std::string VCardNummer(std::string_view raw, std::string_view eigeneLkz, std::string_view eigeneOkz);

// What an import found.
struct VCardResult {
    std::size_t Cards = 0;       // vCards in the text (also those without END)
    std::size_t Uebernommen = 0; // entries appended
    std::size_t OhneNummer = 0;  // skipped: no usable telephone number
    std::size_t Doppelt = 0;     // skipped: the number is already in the phone book
    std::size_t Full = 0;        // skipped: the phone book holds 65535 entries
    // Numbers of taken cards beyond the telephone and fax number: written
    // into the comment ("mobil: 0171..."), or lost where it has no room left.
    std::size_t ImKommentar = 0;
    std::size_t NotKept = 0;
};

// The lines the import's message adds to 40395 for what was not kept (a full
// phone book, numbers without room), each beginning with a line break; empty
// when everything was kept.
std::string VCardExtraText(const VCardResult& r);

// Appends an entry for every vCard with a usable telephone number: N (or FN,
// or ORG) as name and first name, ORG as company and department, FN as
// designation where it is more than the name, TEL by its type (work before cell before the rest; fax as
// fax number; further numbers go into the comment behind NOTE, as far as it
// has room), ADR as street, postcode and town, NOTE as comment. Numbers that
// the phone book already has are skipped, so that importing the same file
// twice adds nothing. Folded lines, quoted-printable values and escapes are
// undone; binary values (PHOTO, base64) are passed over. A placeholder entry
// goes once the first entry is taken.
VCardResult VCardLesen(std::string_view text, std::string_view eigeneLkz, std::string_view eigeneOkz,
                       Telefonbuch& buch);

// Every entry but the placeholder as a vCard 4.0 (UTF-8, CRLF, lines folded
// at 75 bytes). Numbers go out in the international form where the own
// country code of digits makes one (tel:+4989...), otherwise as text; the speed-dial
// target and the T9 mark travel in X-KALVORAN-KWZ, so that reading the file
// back gives the same entries.
std::string VCardText(const Telefonbuch& buch, std::string_view eigeneLkz);

// The entry is the placeholder of an otherwise empty phone book.
bool IstPlatzhalter(const TelbEintrag& e);

} // namespace kalvoran
