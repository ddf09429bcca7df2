/*
 * Computes the clock text, the part edges and the link display of the status bar.
 */
#include "shell/StatusbarZustand.h"

#include <cstdio>

namespace kalvoran {

std::string UhrText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

// Width 800 and zeit 50 put k[3] at 800 - 60 = 740. Edges can turn negative in a narrow window.
std::array<int, 5> StatusbarKanten(int clientBreite, const StatusTextBreiten& b) {
    std::array<int, 5> k{};
    k[4] = clientBreite;
    k[3] = k[4] - (b.zeit + 10);
    k[2] = k[3] - (b.uhrzeit + 10);
    k[1] = k[2] - (b.zeichen32 + 10);
    k[0] = k[1] - (b.o0 + 10);
    return k;
}

void StatusbarZustand::Layout() {
    icon_ = kIconOffline;
    teil2_ = "Offline:";
    rot_ = false;
}

void StatusbarZustand::LinkAnzeige(const std::string* text, bool blinken) {
    blinken_ = blinken;
    if (text) {
        icon_ = kIconLink1;
        teil2_ = "Online: " + *text;
        rot_ = true;
    } else {
        Layout();
    }
}

void StatusbarZustand::UhrTakt(const LocalDateTime& jetzt) {
    uhr_ = UhrText(jetzt);
    // Shows the stored phase, then flips it. LinkAnzeige doesn't reset the phase, so blinking may
    // resume with either icon.
    if (blinken_) {
        icon_ = phase_;
        phase_ = phase_ == kIconLink1 ? kIconLink2 : kIconLink1;
    }
}

} // namespace kalvoran
