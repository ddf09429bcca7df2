#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvoran {

// Removes leading blanks and 0xFF filler bytes, then trailing blanks; the
// first character is never removed by the trailing pass.
void Trim(std::string& text);
// The same on a zero-terminated text in place (record fields).
void Trim(char* text);

// Copies exactly count bytes and puts a zero byte behind them; dest must hold
// count + 1 bytes.
void CopyN(char* dest, const char* source, std::uint16_t count);

// One line of a text: the characters from pos up to the next CR or LF (or the
// end); pos moves behind the run of CRs and LFs that follows. At the end of
// the text, when nothing was copied, the result is nullopt.
std::optional<std::string> ReadLine(std::string_view text, std::size_t& pos);

// String id (at most 1023 characters) cut at every line feed. An empty text
// gives no piece. Used for the toolbar labels and the column titles.
std::vector<std::string> SplitStringList(int stringId);
std::vector<std::string> SplitLines(std::string_view text);

// value with decimals digits behind a point, rounded as printf's "%.*f"
// rounds. The texts' formats are fixed: printf would follow LC_NUMERIC,
// which the program's toolkit sets from the user's locale ("17,08").
std::string FixedPointText(double value, int decimals);

} // namespace kalvoran
