/*
 * Checks how dialog fields are taken into two small fixed tables. The five City-Plus slots are
 * trimmed, cut to length and freed of duplicates with a message for each one. Provider entries are
 * filled or freed as a whole, and the table is kept without gaps, so its entry count is also the
 * index of the next new one.
 */
#include <gtest/gtest.h>

#include "lists/CityPlus.h"
#include "lists/ListsFixture.h"
#include "lists/Provider.h"

namespace kalvoran {
namespace {

class CityPlusTest : public ::testing::Test, protected test::ListenTest {};

// The last of several equal values stays: of three times 089 only slot 4 remains, with two
// messages. Empty slots do not count as duplicates of each other.
TEST_F(CityPlusTest, DuplicatesEmptyTheEarlierSlot) {
    struct Case {
        std::array<std::string, 5> fields;
        std::array<std::string, 5> after;
        // Also the expected return value, one for each emptied slot.
        std::size_t messages;
    } faelle[] = {
        {{"", "0301", "", "0301", ""}, {"", "", "", "0301", ""}, 1},
        {{"089", "", "089", "", "089"}, {"", "", "", "", "089"}, 2},
        {{"   ", " 0301 ",
          "\xFF"
          "0302",
          "", ""},
         {"", "0301", "0302", "", ""},
         0},
        {{std::string(30, '1'), "", "", "", ""}, {std::string(24, '1'), "", "", "", ""}, 0},
    };
    for (const Case& f : faelle) {
        // The old values must vanish even where the new field is empty.
        std::array<std::string, 5> gespeichert{"alt", "alt2", "", "", ""};
        // Boxes pile up over the cases, so only the difference belongs to this one.
        const std::size_t vorher = boxen.Boxes().size();
        EXPECT_EQ(CityPlusUebernehmen(gespeichert, f.fields), static_cast<int>(f.messages));
        EXPECT_EQ(gespeichert, f.after);
        EXPECT_EQ(boxen.Boxes().size() - vorher, f.messages);
    }
    EXPECT_EQ(TextDerBox(0), "City-Plus-Eintrag doppelt\nEintrag gel\xF6scht");
    EXPECT_EQ(boxen.Boxes()[0].title, "Fehler");
}

TEST(Provider, FieldsTakeOrFreeTheEntry) {
    ProviderEintrag e{"alt", "1", "x"};
    EXPECT_TRUE(ProviderUebernehmen(e, {"  Mobilcom ", " 19 ", " billig "}));
    EXPECT_EQ(e.Name, "Mobilcom");
    EXPECT_EQ(e.Nummer, "19");
    EXPECT_EQ(e.Kommentar, "billig");
    // Each field is cut to its own length, 40, 8 and 127 characters, and the entry is still
    // accepted.
    EXPECT_TRUE(ProviderUebernehmen(e, {std::string(50, 'n'), "123456789", std::string(200, 'k')}));
    EXPECT_EQ(e.Name.size(), 40u);
    EXPECT_EQ(e.Nummer, "12345678");
    EXPECT_EQ(e.Kommentar.size(), 127u);
    // Without a name or a number the whole entry is freed, the comment included. A name of blanks
    // counts as none.
    for (const ProviderFields& f :
         {ProviderFields{"Name", "", "k"}, ProviderFields{"", "19", "k"}, ProviderFields{"   ", "19", "k"}}) {
        ProviderEintrag frei{"alt", "1", "x"};
        EXPECT_FALSE(ProviderUebernehmen(frei, f));
        EXPECT_EQ(frei.Name, "");
        EXPECT_EQ(frei.Nummer, "");
        EXPECT_EQ(frei.Kommentar, "");
    }
}

TEST(Provider, RemovingLeavesNoGapAndNewNeedsACompleteLastEntry) {
    ProviderTabelle t;
    t[0] = {"A", "11", ""};
    t[1] = {"B", "22", ""};
    t[2] = {"C", "33", "c"};
    // C moves up from index 2 to 1, and its old place must be emptied or it would appear twice.
    ProviderEntfernen(t, 1);
    EXPECT_EQ(ProviderAnzahl(t), 2u);
    EXPECT_EQ(t[0].Name, "A");
    EXPECT_EQ(t[1].Name, "C");
    EXPECT_EQ(t[1].Kommentar, "c");
    EXPECT_EQ(t[2].Name, "");

    EXPECT_EQ(ProviderNeu(t), 2);
    EXPECT_EQ(t[2].Name, "Neuer Eintrag");
    EXPECT_EQ(ProviderNeu(t), -1); // the new one has no number yet

    // With no entry at all there is no complete last one either, so nothing is added.
    ProviderTabelle leer;
    EXPECT_EQ(ProviderNeu(leer), -1);
    ProviderTabelle voll;
    for (auto& p : voll)
        p = {"P", "1", ""};
    EXPECT_EQ(ProviderNeu(voll), -1);
    // 19 is the last index of the full table: nothing moves up, the place is only emptied.
    ProviderEntfernen(voll, 19);
    EXPECT_EQ(ProviderAnzahl(voll), 19u);
}

} // namespace
} // namespace kalvoran
