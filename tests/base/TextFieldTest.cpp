/*
 * Checks that SetField writes a text into a fixed char array, ends it at the limit or at the first
 * zero byte, and keeps the last byte for the terminator.
 */
#include "base/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kalvoran {
namespace {

// The whole field, terminator and filling included.
template <std::size_t N> std::string Bytes(const char (&field)[N]) {
    // The explicit length matters: built from the pointer alone, the string would end at the first
    // zero.
    return std::string(field, N);
}

TEST(TextField, CutsAtTheLimitOrAZeroAndFillsTheRestWithZeros) {
    struct Case {
        std::string_view text;
        std::string field; // all 6 bytes of a field of 5 characters
    } const cases[] = {
        {"", std::string(6, '\0')},
        {"abc", std::string("abc\0\0\0", 6)},
        {"abcde", std::string("abcde\0", 6)},
        {"abcdefgh", std::string("abcde\0", 6)},
        {std::string_view("ab\0cd", 5), std::string("ab\0\0\0\0", 6)},
    };
    for (const Case& c : cases) {
        char field[6];
        // Filled with x beforehand, so that a byte SetField leaves unwritten shows up.
        std::fill(std::begin(field), std::end(field), 'x');
        SetField(field, c.text);
        EXPECT_EQ(Bytes(field), c.field) << c.text;
    }
}

} // namespace
} // namespace kalvoran
