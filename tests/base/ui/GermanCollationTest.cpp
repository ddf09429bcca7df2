#include "base/ui/GermanCollation.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The order of a German telephone directory (DIN 5007, variant 1): an umlaut
// sorts with its base letter, "ß" as "ss", case does not count. A byte
// order puts every umlaut and "ß" behind "z" and capitals before small
// letters; each case below tells the two apart.
TEST(GermanCollation, UmlautsWithTheirBaseLettersSharpSAsSsCaseIgnored) {
    struct Case {
        const char* a; // Windows-1252
        const char* b;
        int order;
    } const cases[] = {
        {"\xC4pfel", "Arbeit", -1}, // Ä with A, before "Ar"
        {"\xC4pfel", "Zander", -1}, // not after Z
        {"Apfel", "\xC4pfel", -1},  // equal base letters: the plain one first
        {"\xD6l", "Ober", 1},       // Ö with O: "Öl" after "Ob"
        {"\xD6l", "Pauli", -1},     // and before P
        {"Ohm", "\xD6l", -1},       // "Oh" before "Öl"
        {"Ma\xDF"
         "band",
         "Masse", -1}, // "massband" before "masse"
        {"Stra\xDF"
         "e",
         "Strasser", -1}, // "strasse" before "strasser"
        {"\xFC"
         "ber",
         "Uhr", -1},                   // ü with u, case apart
        {"meier", "M\xFCller", -1},    // small letter not after capitals
        {"M\xFCller", "m\xFCller", 0}, // case ignored
        {"Zander", "\xF6zt\xFCrk", 1}, // small ö before Z
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareGerman1252(c.a, c.b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareGerman1252(c.b, c.a)), -c.order) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace kalvoran
