#pragma once

#include <cstddef>
#include <string_view>

namespace kalvoran {

// Puts text (cut to maxChars characters, and at a zero byte inside it) into
// a fixed char field of maxChars + 1 bytes, the rest filled with zero bytes.
// The records of the phone book and of the reference lists share it.
void SetField(char* field, std::size_t maxChars, std::string_view text);
template <std::size_t N> void SetField(char (&field)[N], std::string_view text) {
    SetField(field, N - 1, text);
}

} // namespace kalvoran
