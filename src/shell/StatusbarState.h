#pragma once

#include <array>
#include <string>

#include "base/Clock.h"

namespace kalvoran {

// Icon ids of the status bar's link part.
inline constexpr int kIconOffline = 222;
inline constexpr int kIconLink1 = 223;
inline constexpr int kIconLink2 = 224;

// The clock text of the status bar: "%2d:%02d:%02d".
std::string UhrText(const LocalDateTime& t);

// Widths the status bar parts need in the window's font, before the margin of
// 10 pixels each.
struct StatusTextWidths {
    int o0 = 0;      // "O0"
    int chars32 = 0; // 32 characters
    int uhrzeit = 0; // "Uhrzeit:"
    int time = 0;    // "00:00:00"
};

// Right edges of the five parts, laid out from the right edge of the client
// area towards the left; part 0 takes the rest.
std::array<int, 5> StatusbarEdges(int clientBreite, const StatusTextWidths& b);

// What the link parts of the status bar show. The connection engine calls
// LinkAnzeige, the one-second timer UhrTakt, every layout Layout.
class StatusbarState {
public:
    // After every layout: offline icon, "Offline:", not owner-drawn. The blink
    // flag survives, so the icon resumes blinking with the next tick.
    void Layout();

    // With a text: online, icon 223, "Online: <text>" drawn red by us.
    // Without: icon 222, "Offline:".
    void LinkAnzeige(const std::string* text, bool blinken);

    // Puts the time into the clock part; while the blink flag is set the link
    // icon alternates 223, 224, 223, ... one step a tick.
    void UhrTakt(const LocalDateTime& jetzt);

    int Icon() const { return icon_; }
    const std::string& Part2() const { return part2_; }
    bool Part2Red() const { return rot_; }
    const std::string& Uhr() const { return uhr_; }
    bool Blinks() const { return blink_; }

private:
    bool blink_ = false;
    int phase_ = kIconLink1;
    int icon_ = kIconOffline;
    bool rot_ = false;
    std::string part2_ = "Offline:";
    std::string uhr_;
};

} // namespace kalvoran
