#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvoran {

class Telefonbuch;
class TelbEintrag;

// The phone book's two text formats: the ASCII export (every field of every
// entry, for spreadsheets) and the Kal98 section of the exchange's own
// configuration programs (name, country code, area code, number, speed-dial
// position), which is also read as a phone book file.

// One line of the ASCII export without its line feed: the ten texts and the
// whole KwzWort as a decimal number, each followed by the separator, then the
// comment. Texts go in as they are, separators and line breaks included.
std::string TelbAsciiZeile(const TelbEintrag& e, char trenner);
// The same line appended to text, without a string of its own.
void AppendTelbAsciiLine(std::string& text, const TelbEintrag& e, char trenner);
// The whole export: one line per entry in list order, each ended by "\n".
std::string TelbAsciiText(const Telefonbuch& buch, char trenner);
// The export's path: Telbook with its extension replaced by ".Asc".
std::string TelbAsciiPfad(const std::string& telbook);

// One Kal98 line without its line feed: "Name,Vorname" cut to 24
// characters, empty country and area codes, the number, the whole KwzWort.
std::string Kal98Zeile(const TelbEintrag& e);
// The whole Kal98 text with its two bracket lines.
std::string Kal98Text(const Telefonbuch& buch);

// What reading a Kal98 text found.
struct Kal98Result {
    bool HeaderFound = false; // the first line begins with "[Telefonbuch]"
    std::size_t Taken = 0;    // entries appended
    std::size_t LeftOver = 0; // lines that would be taken but found the phone book full
};

// Appends an entry for every line of the text that is taken (not beginning
// with "-" or "[", at least four ";"). Lines end with LF or CR LF; a line of
// more than 1023 characters is read as several. eigeneLkz is the own country
// code, left out of the numbers.
Kal98Result Kal98Lesen(std::string_view text, std::string_view eigeneLkz, Telefonbuch& buch);

// The operations with their messages (message boxes). Each writes its file
// atomically: a failed export leaves the old file as it was.
bool AsciiExport(const Telefonbuch& buch, const std::string& telbook, char trenner);
bool Kal98Export(const Telefonbuch& buch, const std::string& pfad);
// Reads the Kal98 file at pfad (read-only) into buch. False, after its
// messages, when no entry was read.
// uebrig, when given, receives the lines that found the phone book full.
bool Kal98Import(Telefonbuch& buch, const std::string& pfad, std::string_view eigeneLkz,
                 std::size_t* uebrig = nullptr);

// Reading a phone book file whole, at most grenze bytes. 0 = read, 1 = could
// not be opened (missing, a directory, no regular file), 2 = read error.
int TelbDateiLesen(const std::string& pfad, std::string& bytes, std::size_t grenze);

} // namespace kalvoran
