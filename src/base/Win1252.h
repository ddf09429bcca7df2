#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvoran {

// Text inside the program is Windows-1252, one byte per character, exactly as
// the files, the exchange and the field limits count it. These helpers convert
// at the edges (UTF-8 for file names, the terminal and Qt) and compare the way
// the Windows program compared names (lstrcmpi): without regard to case.

// The Unicode code point of a Windows-1252 byte. The five bytes the code page
// leaves undefined map to the C1 controls of the same value, as Windows does.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when the code page has none.
char CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view cp1252);
// The same conversion appended to out, for texts built in one piece.
void AppendCp1252AsUtf8(std::string& out, std::string_view cp1252);

// One code point as UTF-8, for text that arrives in another Unicode form.
void AppendUtf8(std::string& out, char32_t codePoint);

// Invalid UTF-8 sequences and characters without a Windows-1252 code become "?".
std::string Utf8ToCp1252(std::string_view utf8);

// Case fold of Windows-1252: A-Z, the accented capitals 0xC0-0xDE (without the
// multiplication sign), and Š Œ Ž Ÿ become their small letters.
unsigned char FoldCase1252(unsigned char c);
std::string ToLower1252(std::string_view text);

// Case-insensitive comparison: < 0, 0 or > 0 like lstrcmpi.
int CompareNoCase1252(std::string_view a, std::string_view b);
bool EqualsNoCase1252(std::string_view a, std::string_view b);

} // namespace kalvoran
