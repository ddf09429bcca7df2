/*
 * Checks the search by number or name and the snapshot that tells whether a book was changed. Both
 * run on books built in memory, without files or settings.
 */
#include "phonebook/TelbSearch.h"

#include <gtest/gtest.h>

#include "phonebook/Telefonbuch.h"
#include "support/TelbFixtures.h"

namespace kalvoran {
namespace {

TEST(TelbSearch, ByNumberOrByNameIgnoringCase) {
    Telefonbuch b;
    for (const auto& s : {test::TelbSatz("Meier", "", "0891"), test::TelbSatz("m\xFCller", "", "0302"),
                          test::TelbSatz("\xD6zdemir", "", "1234"), test::TelbSatz("Mo", "", "0891234"),
                          test::TelbSatz("Schulz", "", "")})
        b.EintragAnhaengen()->DatensatzUebernehmen(s);
    const auto namen = [&](std::string_view text) {
        std::vector<std::string> n;
        for (const TelbEintrag* e : TelbSuchen(b, text))
            n.emplace_back(FieldText(e->Satz().Name));
        return n;
    };
    using V = std::vector<std::string>;
    // Digits are looked up in the numbers, from their beginning: 0 leaves out 1234 and the entry
    // without a number. Letters are matched with the beginning of the name.
    EXPECT_EQ(namen("0"), (V{"Meier", "m\xFCller", "Mo"}));
    EXPECT_EQ(namen("089"), (V{"Meier", "Mo"}));
    EXPECT_EQ(namen("0891234"), (V{"Mo"}));
    EXPECT_EQ(namen("m"), (V{"Meier", "m\xFCller", "Mo"}));
    // Case is ignored for umlauts too: DC finds FC.
    EXPECT_EQ(namen("M\xDC"), (V{"m\xFCller"}));
    EXPECT_EQ(namen("\xF6z"), (V{"\xD6zdemir"}));
    EXPECT_EQ(namen("Meiers"), V{});
    EXPECT_EQ(namen("-m"), V{});
    EXPECT_EQ(namen(" m"), V{});
    EXPECT_EQ(namen(""), V{});
}

TEST(TelbStand, TellsAChangedRecord) {
    Telefonbuch b;
    b.EintragAnhaengen()->PlatzhalterSetzen();
    const TelbStand vorher = TakeTelbStand(b);
    EXPECT_EQ(TakeTelbStand(b), vorher);
    b.Erster()->Gueltig = 0; // not part of the record
    EXPECT_EQ(TakeTelbStand(b), vorher);
    SetField(b.Erster()->SatzAendern().Ort, "Ulm");
    EXPECT_NE(TakeTelbStand(b), vorher);
    // With the old content back, the snapshot is equal again, so it compares the records and is no
    // count of edits.
    b.Erster()->PlatzhalterSetzen();
    EXPECT_EQ(TakeTelbStand(b), vorher);
    b.EintragAnhaengen();
    EXPECT_NE(TakeTelbStand(b), vorher);
}

} // namespace
} // namespace kalvoran
