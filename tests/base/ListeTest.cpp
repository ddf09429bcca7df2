/*
 * Exercises the doubly linked Liste with its wrapping cursor, and KnotenListe, whose nodes point
 * to separate payloads. Appending hands an entry over to the list, and the destructor of Eintrag
 * counts into an optional counter, which shows what was freed and how often. Forwards and
 * Backwards read the same chain from both ends, so a wrong prev link shows up even where next is
 * right.
 */
#include "base/Liste.h"
#include "base/ListKnoten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvoran {
namespace {

// The counter behind freed must outlive the entry, because the destructor writes to it; null means
// that nobody counts.
struct Eintrag final : ListEintrag {
    explicit Eintrag(int v, int* freed = nullptr) : value(v), freed(freed) {}
    ~Eintrag() override {
        if (freed)
            ++*freed;
    }
    int value;
    int* freed;
};

// The cast is unchecked, so the entry passed in has to be an Eintrag.
int Value(ListEintrag* e) {
    return static_cast<Eintrag*>(e)->value;
}

std::vector<int> Forwards(const Liste& l) {
    std::vector<int> v;
    for (ListEintrag* e = l.first(); e; e = e->next)
        v.push_back(Value(e));
    return v;
}

std::vector<int> Backwards(const Liste& l) {
    std::vector<int> v;
    for (ListEintrag* e = l.last(); e; e = e->prev)
        v.push_back(Value(e));
    return v;
}

// ASSERT_TRUE returns without a value when it fails, so this helper has to stay void.
void Fill(Liste& l, const std::vector<int>& werte, int* freed = nullptr) {
    for (int w : werte)
        ASSERT_TRUE(l.Anhaengen(new Eintrag(w, freed)));
}

TEST(Liste, AppendKeepsOrderBothWaysAndCursorOnFirst) {
    Liste l;
    EXPECT_EQ(l.first(), nullptr);
    EXPECT_EQ(l.current(), nullptr);
    Fill(l, {1, 2, 3});
    EXPECT_EQ(Forwards(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Backwards(l), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(l.count(), 3);
    EXPECT_EQ(Value(l.current()), 1);
    EXPECT_EQ(l.index(), 0);
}

TEST(Liste, AppendToNonEmptyListLeavesCursorWhereItWas) {
    Liste l;
    Fill(l, {1, 2});
    l.advance();
    Fill(l, {3});
    EXPECT_EQ(Value(l.current()), 2);
    EXPECT_EQ(l.index(), 1);
}

TEST(Liste, AdvanceWrapsFromTailToHead) {
    Liste eins;
    Fill(eins, {7});
    eins.advance();
    EXPECT_EQ(Value(eins.current()), 7);
    EXPECT_EQ(eins.index(), 0);

    // Four steps through three entries: from 1 to 2 and 3, round to 1 at index 0, then 2 again.
    Liste l;
    Fill(l, {1, 2, 3});
    std::vector<std::pair<int, int>> gesehen;
    for (int i = 0; i < 4; ++i) {
        l.advance();
        gesehen.emplace_back(Value(l.current()), l.index());
    }
    EXPECT_EQ(gesehen, (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {1, 0}, {2, 1}}));

    Liste leer;
    leer.advance();
    EXPECT_EQ(leer.current(), nullptr);
}

// One removal: the cursor is advanced cursorVorher times, then the entry at position entfernen is
// taken out. cursorValue and cursorIndex say where the cursor must stand afterwards.
struct EntfernenFall {
    const char* name;
    std::vector<int> vorher;
    int entfernen; // position
    int cursorVorher;
    std::vector<int> after;
    int cursorValue; // -1 = none
    int cursorIndex;
};

class ListeEntfernen : public ::testing::TestWithParam<EntfernenFall> {};

TEST_P(ListeEntfernen, UnlinksFreesAndKeepsLinksConsistent) {
    const EntfernenFall& f = GetParam();
    int freed = 0;
    Liste l;
    Fill(l, f.vorher, &freed);
    for (int i = 0; i < f.cursorVorher; ++i)
        l.advance();
    ListEintrag* e = l.first();
    for (int i = 0; i < f.entfernen; ++i)
        e = e->next;
    // This deletes the entry, so e must not be used below; the checks go through the list alone.
    l.EintragEntfernen(e);

    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Forwards(l), f.after);
    std::vector<int> rueck(f.after.rbegin(), f.after.rend());
    EXPECT_EQ(Backwards(l), rueck);
    EXPECT_EQ(l.count(), f.after.size());
    if (f.cursorValue < 0) {
        EXPECT_EQ(l.current(), nullptr);
    } else {
        ASSERT_NE(l.current(), nullptr);
        EXPECT_EQ(Value(l.current()), f.cursorValue);
    }
    EXPECT_EQ(l.index(), f.cursorIndex);
    if (l.first()) {
        EXPECT_EQ(l.first()->prev, nullptr);
        EXPECT_EQ(l.last()->next, nullptr);
    } else {
        EXPECT_EQ(l.last(), nullptr);
    }
}

// Removing an entry before the cursor keeps its entry but lowers its index: in "Head" the cursor
// stays on 3 and goes from index 2 to 1. Removing the cursor's own entry moves it to the next one,
// which takes over the index, or to the head if the tail went. The names become part of the test
// names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ListeEntfernen,
    ::testing::Values(EntfernenFall{"OnlyNode", {1}, 0, 0, {}, -1, 0},
                      EntfernenFall{"Head", {1, 2, 3}, 0, 2, {2, 3}, 3, 1},
                      EntfernenFall{"Tail", {1, 2, 3}, 2, 0, {1, 2}, 1, 0},
                      EntfernenFall{"Middle", {1, 2, 3}, 1, 2, {1, 3}, 3, 1},
                      EntfernenFall{"CursorNodeMovesToNext", {1, 2, 3}, 1, 1, {1, 3}, 3, 1},
                      EntfernenFall{"CursorOnTailWrapsToHead", {1, 2, 3}, 2, 2, {1, 2}, 1, 0},
                      EntfernenFall{"AfterCursorKeepsIt", {1, 2, 3}, 2, 1, {1, 2}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Liste, DestroyingTheHeadFreesEveryNode) {
    int freed = 0;
    {
        Liste l;
        Fill(l, {1, 2, 3}, &freed);
    }
    EXPECT_EQ(freed, 3);
}

TEST(ListKnoten, DestroyFreesOnlyOwnedPayloads) {
    int freed = 0;
    // This one lives on the stack, so the list must not delete it. Its own destructor runs at the
    // end of the test, after the check that freed is 1.
    Eintrag fremd(2, &freed);
    KnotenListe l;
    l.append(new Eintrag(1, &freed), 1);
    l.append(&fremd, 0);
    l.append(&fremd, 2); // any value but 1 means: not ours
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(KnotenListe::Knoten(l.last())->payload, &fremd);
    l.destroy();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(l.first(), nullptr);
    EXPECT_EQ(l.current(), nullptr);
    EXPECT_EQ(l.count(), 0);
}

TEST(Liste, CountStopsAt65535) {
    Liste l;
    for (int i = 0; i < 0xFFFF; ++i)
        ASSERT_TRUE(l.Anhaengen(new Eintrag(i)));
    // A refused append still deletes the entry it was given, so the caller must not touch it after
    // a false result. The values above start at 0, which makes 0xFFFE the last one kept.
    int freed = 0;
    EXPECT_FALSE(l.Anhaengen(new Eintrag(-1, &freed)));
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(l.count(), 0xFFFF);
    EXPECT_EQ(Value(l.last()), 0xFFFE);
}

} // namespace
} // namespace kalvoran
