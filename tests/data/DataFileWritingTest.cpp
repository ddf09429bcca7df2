/*
 * Pins down the name given to an automatic save and the exact bytes laid out for charge and call
 * files of the current versions. The writers' output is compared with the fixture builders in test
 * and with sizes worked out by hand.
 */
#include <gtest/gtest.h>

#include "data/AutosaveName.h"
#include "data/DateiFormat.h"
#include "support/DataFileFixtures.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;

TEST(AutosaveName, DateNameInTheDataDirectory) {
    const LocalDateTime fuenfterMaerz98{1998, 3, 5, 9, 5, 0, 4};
    struct Case {
        const char* workPath;
        bool fern;
        const char* name;
    } cases[] = {
        {"C:\\GEB\\daten\\", false, "C:\\GEB\\daten\\050398.Gds"},
        {"C:\\GEB\\daten", false, "C:\\GEB\\daten\\050398.Gds"},
        {"C:\\GEB\\daten\\", true, "C:\\GEB\\daten\\050398 FERN.Gds"},
        {"C:\\GEB\\daten", true, "C:\\GEB\\daten\\050398 FERN.Gds"},
        {"/home/u/daten/", false, "/home/u/daten/050398.Gds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutosaveName(c.workPath, fuenfterMaerz98, c.fern), c.name);
    // Day, month, then two year digits: 18 December 2026 gives 181226.
    EXPECT_EQ(AutosaveName("/d/", {2026, 12, 18, 0, 0, 0, 5}, false), "/d/181226.Gds");
}

TEST(DateiFormat, CurrentFilesByteForByte) {
    const std::vector<GebSatz> geb = {Charge(0x21, 98, 3, 5, 9, 5, 0xFFFFFFFF, 70000, "0891234", 1, 2, 7),
                                      Charge(0xFF, 99, 12, 31, 23, 59, 0, 0, "", 3, 11, 0xFFFF)};
    const std::string bytes = GebDateiBytes(geb);
    // 22 bytes come before the records, 82 in all for two.
    EXPECT_EQ(bytes.size(), 22u + 2 * 30);
    EXPECT_EQ(bytes, test::GebV300Datei(geb));
    // The explicit length keeps the five trailing zero bytes, which a plain C string would lose.
    EXPECT_EQ(GebDateiBytes({}), std::string("Gebuehrend. V3.00\0\0\0\0\0", 22));

    const std::vector<AnrSatz> anr = {Call(0xAA, 98, 3, 5, 9, 5, "0891234", 300, 1, 10)};
    EXPECT_EQ(AnrDateiBytes(anr), test::AnrV20Datei(anr));
    EXPECT_EQ(AnrDateiBytes(anr).size(), 18u + 22);
}

} // namespace
} // namespace kalvoran
