/*
 * Drives the status bar state without a window, by feeding it link changes and clock ticks and
 * reading back icon, text and colour. A link change takes effect at once, while blinking advances
 * with the ticks, so the order of the two calls decides which icon is seen.
 */
#include "shell/StatusbarZustand.h"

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

// Sends n ticks one second apart from 12:00:00 and collects the icon after each. Every call starts
// again at second 0, so n should stay within 60.
std::vector<int> Ticks(StatusbarZustand& z, int n) {
    std::vector<int> icons;
    for (int i = 0; i < n; ++i) {
        z.UhrTakt(Um(12, 0, i));
        icons.push_back(z.Icon());
    }
    return icons;
}

TEST(StatusbarLink, BlinkingAlternatesStartingWith223AlsoWhileOffline) {
    StatusbarZustand z;
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(Ticks(z, 2), (std::vector<int>{kIconOffline, kIconOffline}));

    // A null name means offline, yet the blink flag is independent of it and still makes the icon
    // alternate.
    z.LinkAnzeige(nullptr, true);
    EXPECT_EQ(z.Teil2(), "Offline:");
    EXPECT_FALSE(z.Teil2Rot());
    EXPECT_EQ(Ticks(z, 4), (std::vector<int>{223, 224, 223, 224}));
    EXPECT_EQ(z.Uhr(), "12:00:03");

    z.LinkAnzeige(nullptr, false);
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(Ticks(z, 2), (std::vector<int>{kIconOffline, kIconOffline}));
}

TEST(StatusbarLink, OnlineTextIsDrawnRedAndLayoutShowsOfflineUntilTheNextCall) {
    StatusbarZustand z;
    const std::string anlage = "TK-Anlage A";
    z.LinkAnzeige(&anlage, true);
    EXPECT_EQ(z.Icon(), kIconLink1);
    EXPECT_EQ(z.Teil2(), "Online: TK-Anlage A");
    EXPECT_TRUE(z.Teil2Rot());

    z.Layout();
    EXPECT_EQ(z.Icon(), kIconOffline);
    EXPECT_EQ(z.Teil2(), "Offline:");
    EXPECT_FALSE(z.Teil2Rot());
    // The blink flag survives a layout: the icon resumes with the next tick.
    EXPECT_EQ(Ticks(z, 1), (std::vector<int>{223}));
}

TEST(StatusbarLayout, PartsAreLaidOutFromTheRightEdge) {
    StatusTextBreiten b;
    b.o0 = 14;
    b.zeichen32 = 200;
    b.uhrzeit = 40;
    b.zeit = 45;
    // Each part is its text width plus 10, taken from the right: 600 - 45 - 10 = 545, 545 - 40 -
    // 10 = 495, 495 - 200 - 10 = 285 and 285 - 14 - 10 = 261.
    EXPECT_EQ(StatusbarKanten(600, b), (std::array<int, 5>{261, 285, 495, 545, 600}));
}

} // namespace
} // namespace kalvoran
