/*
 * Checks both directions of a nibble packing for dialled digits with fixed examples: text to
 * bytes, a pair of characters to two bytes, and bytes back to text.
 */
#include "pbx/link/CtiDigits.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct PackCase {
    const char* text;
    Bytes bytes;
    std::size_t count;
};

TEST(PackDigitsTest, Examples) {
    // A non-empty text with an even number of digits gets a whole 0xFF byte that count leaves out:
    // "1234" fills three bytes but counts 2, while "123" closes inside its second byte.
    const PackCase cases[] = {
        {"123", {0x12, 0x3F}, 2}, {"1234", {0x12, 0x34, 0xFF}, 2}, {"12#", {0x12, 0xAF}, 2},
        {"", {0xFF}, 1},          {"*9x", {0xB9, 0xFF}, 2}, // star is 0xB, anything else 0xF
    };
    for (const auto& c : cases) {
        const PackedDigits packed = PackDigits(c.text);
        EXPECT_THAT(packed.bytes, ElementsAreArray(c.bytes)) << c.text;
        EXPECT_EQ(packed.count, c.count) << c.text;
    }
}

TEST(PackPairTest, Examples) {
    // The second character lands in the high nibble: '2', '1' gives 0x21.
    EXPECT_THAT(PackPair('2', '1'), ElementsAre(0x21, 0xFF));
    EXPECT_THAT(PackPair('2', 'A'), ElementsAre(0xFF, 0xFF));
    EXPECT_THAT(PackPair('#', '#'), ElementsAre(0xAA, 0xFF));
    EXPECT_THAT(PackPair('x', '5'), ElementsAre(0xF5, 0xFF));
}

TEST(UnpackDigitsTest, Examples) {
    const Bytes a = {0x08, 0x91, 0x5F};
    EXPECT_EQ(UnpackDigits(a.data(), a.size()), "08915");
    const Bytes b = {0xA1};
    EXPECT_EQ(UnpackDigits(b.data(), b.size()), "");
}

TEST(UnpackDigitsTest, ReadsAtMostTwelveBytesAndNeverPastTheInput) {
    const Bytes many(20, 0x11);
    // Twelve bytes of two digits each make 24 characters.
    EXPECT_EQ(UnpackDigits(many.data(), many.size()), std::string(24, '1'));
    EXPECT_EQ(UnpackDigits(many.data(), 3), "111111");
}

} // namespace
} // namespace kalvoran
