/*
 * Checks that entries added through a TlnReconciliation land in the IntTlnListe it was built on,
 * and that a missing factor is filled from the unit price. Entries are found again by number or by
 * their place in the list.
 */
#include <gtest/gtest.h>

#include "lists/TlnReconciliation.h"

namespace kalvoran {
namespace {

TEST(TlnReconciliation, AppendsValidEntriesAndWalksInListOrder) {
    IntTlnListe liste;
    TlnReconciliation a(liste);
    EXPECT_TRUE(a.Empty());
    a.Append(0x21, "Ab Tln 21", "A-Anlage");
    a.Append(0x22, "TFE 22", "");
    EXPECT_TRUE(a.Contains(0x22));
    a.Append(0x21, "wieder 21", "");
    EXPECT_EQ(a.IndexOf(0x21), std::optional<std::size_t>(0));
    EXPECT_EQ(a.IndexOf(0x22), std::optional<std::size_t>(1));
    EXPECT_EQ(a.IndexOf(0x23), std::nullopt);
    // Places count from 0, so this is the third entry. The repeated number was appended as well,
    // while IndexOf keeps giving its first place.
    EXPECT_EQ(a.TlnAt(2), std::optional<std::uint8_t>(0x21));
    EXPECT_EQ(a.TlnAt(3), std::nullopt);
    EXPECT_TRUE(a.SetFactor(0x22, 300));
    EXPECT_FALSE(a.SetFactor(0x23, 1));
    const IntTlnEintrag* e = liste.Erster();
    EXPECT_STREQ(e->Name, "Ab Tln 21");
    EXPECT_STREQ(e->Abteilung, "A-Anlage");
    EXPECT_EQ(e->Gueltig, 1u);
    EXPECT_EQ(IntTlnListe::Naechster(e)->Verrechnungsfaktor, 300);
}

// The settings' unit price replaces a missing factor with its full value.
TEST(TlnUebernehmen, UnitPriceAboveEightBitsReachesTheFactor) {
    IntTlnListe liste;
    IntTlnEintrag* e = liste.TlnAnhaengen();
    TlnFields f;
    f.Nummer = "21";
    f.Name = "Empfang";
    f.Faktor = "0";
    // The typed factor "0" counts as missing, so the price 300 steps in; cut to eight bits it
    // would be 44.
    ASSERT_EQ(TlnUebernehmen(liste, *e, f, false, 300), TlnCheck::Accepted);
    EXPECT_EQ(e->Verrechnungsfaktor, 300);
}

} // namespace
} // namespace kalvoran
