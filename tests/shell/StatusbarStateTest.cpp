/*
 * Drives the state behind the status bar without a window: clock text, link icon and text, and the
 * edges of its parts. LinkAnzeige sets the link state, and each clock tick then moves a blinking
 * icon on.
 */
#include "shell/StatusbarState.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvoran {
namespace {

LocalDateTime Um(int h, int m, int s) {
    LocalDateTime t;
    t.hour = h;
    t.minute = m;
    t.second = s;
    return t;
}

TEST(StatusbarUhr, HourPaddedWithBlankMinutesAndSecondsWithZeros) {
    EXPECT_EQ(UhrText(Um(9, 5, 7)), " 9:05:07");
    EXPECT_EQ(UhrText(Um(0, 0, 0)), " 0:00:00");
    EXPECT_EQ(UhrText(Um(23, 59, 59)), "23:59:59");
}

// Works on the caller's object, so blinking goes on between calls. The time shown is that of the
// last tick: four ticks end at 12:00:03.
std::vector<int> Ticks(StatusbarState& z, int n) {
    std::vector<int> icons;
    for (int i = 0; i < n; ++i) {
        z.UhrTakt(Um(12, 0, i));
        icons.push_back(z.Icon());
    }
    return icons;
}

TEST(StatusbarLink, BlinkingAlternatesStartingWith223AlsoWhileOffline) {
    StatusbarState z;
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(Ticks(z, 2), (std::vector<int>{kIconOffline, kIconOffline}));

    z.LinkAnzeige(nullptr, true);
    EXPECT_EQ(z.Part2(), "Offline:");
    EXPECT_FALSE(z.Part2Red());
    EXPECT_EQ(Ticks(z, 4), (std::vector<int>{223, 224, 223, 224}));
    EXPECT_EQ(z.Uhr(), "12:00:03");

    // Ending the blinking resets the icon at once, without waiting for a tick.
    z.LinkAnzeige(nullptr, false);
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(Ticks(z, 2), (std::vector<int>{kIconOffline, kIconOffline}));
}

TEST(StatusbarLink, OnlineTextIsDrawnRedAndLayoutShowsOfflineUntilTheNextCall) {
    StatusbarState z;
    const std::string anlage = "TK-Anlage A";
    z.LinkAnzeige(&anlage, true);
    EXPECT_EQ(z.Icon(), kIconLink1);
    EXPECT_EQ(z.Part2(), "Online: TK-Anlage A");
    EXPECT_TRUE(z.Part2Red());

    z.Layout();
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(z.Part2(), "Offline:");
    EXPECT_FALSE(z.Part2Red());
    // The blink flag survives a layout: the icon resumes with the next tick.
    EXPECT_EQ(Ticks(z, 1), (std::vector<int>{223}));
}

// Each part is its text width plus 10, taken from the right: 600 - 55 = 545, 545 - 50 = 495, 495 -
// 210 = 285, 285 - 24 = 261. The first part gets the rest.
TEST(StatusbarLayout, PartsAreLaidOutFromTheRightEdge) {
    StatusTextWidths b;
    b.o0 = 14;
    b.chars32 = 200;
    b.uhrzeit = 40;
    b.time = 45;
    EXPECT_EQ(StatusbarEdges(600, b), (std::array<int, 5>{261, 285, 495, 545, 600}));
}

} // namespace
} // namespace kalvoran
