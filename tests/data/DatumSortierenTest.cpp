#include "data/DatumSortieren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/GebSatz.h"

namespace kalvoran {
namespace {

// The exchange sort as it always ran, without the shortcut for records that
// are already in order: the shortcut must give the very same order.
void WithoutAbbreviation(std::vector<GebSatz>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint32_t s = DatumsSchluessel(v[i]);
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (DatumsSchluessel(v[j]) < s) {
                std::swap(v[i], v[j]);
                s = DatumsSchluessel(v[i]);
            }
        }
    }
}

// A record at minute m of one day; the amount tells records apart.
GebSatz Satz(int m, std::uint32_t betrag) {
    GebSatz s;
    s.Jahr = 98, s.Monat = 3, s.Tag = 5;
    s.Stunde = static_cast<std::uint8_t>(m / 60), s.Minute = static_cast<std::uint8_t>(m % 60);
    s.Betrag = betrag;
    return s;
}

std::vector<std::uint32_t> Amounts(const std::vector<GebSatz>& v) {
    std::vector<std::uint32_t> out;
    for (const auto& s : v)
        out.push_back(s.Betrag);
    return out;
}

TEST(DatumSortieren, SameOrderAsTheExchangeSortInOrderOrNot) {
    struct Case {
        const char* name;
        std::vector<int> minutes;
    } cases[] = {
        {"in order with equal keys", {1, 2, 2, 2, 5, 5, 9}},
        {"reversed", {9, 7, 5, 3, 1}},
        {"equal keys out of order", {5, 2, 5, 2, 5, 1}},
        {"one late at the end", {1, 2, 3, 4, 0}},
        {"empty", {}},
        {"single", {4}},
        {"shuffled, many equal keys", {}},
        {"shuffled, a few to each key, not a whole number of blocks", {}},
        {"the smallest last, after whole blocks", {}},
    };
    // A selection of equal keys in another order than a stable or a library
    // sort would keep: the keys must travel with their records.
    for (unsigned i = 0, x = 7; i < 300; ++i, x = x * 1103515245u + 12345u)
        cases[6].minutes.push_back(static_cast<int>(x >> 16) % 23);
    for (unsigned i = 0, x = 11; i < 1013; ++i, x = x * 1103515245u + 12345u)
        cases[7].minutes.push_back(static_cast<int>(x >> 16) % 400);
    for (int i = 0; i < 64; ++i)
        cases[8].minutes.push_back(100 + i % 5);
    cases[8].minutes.push_back(3);
    for (const auto& c : cases) {
        std::vector<GebSatz> v;
        for (std::size_t i = 0; i < c.minutes.size(); ++i)
            v.push_back(Satz(c.minutes[i], static_cast<std::uint32_t>(i)));
        std::vector<GebSatz> expected = v;
        WithoutAbbreviation(expected);
        DatumSortieren(std::span<GebSatz>(v));
        EXPECT_EQ(Amounts(v), Amounts(expected)) << c.name;
        EXPECT_TRUE(DateOrdered(std::span<const GebSatz>(v))) << c.name;
    }
}

} // namespace
} // namespace kalvoran
