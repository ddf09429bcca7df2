#include "shell/StatusbarState.h"

#include <cstdio>

namespace kalvoran {

std::string UhrText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::array<int, 5> StatusbarEdges(int clientBreite, const StatusTextWidths& b) {
    std::array<int, 5> k{};
    k[4] = clientBreite;
    k[3] = k[4] - (b.time + 10);
    k[2] = k[3] - (b.uhrzeit + 10);
    k[1] = k[2] - (b.chars32 + 10);
    k[0] = k[1] - (b.o0 + 10);
    return k;
}

void StatusbarState::Layout() {
    icon_ = kIconOffline;
    part2_ = "Offline:";
    rot_ = false;
}

void StatusbarState::LinkAnzeige(const std::string* text, bool blinken) {
    blink_ = blinken;
    if (text) {
        icon_ = kIconLink1;
        part2_ = "Online: " + *text;
        rot_ = true;
    } else {
        Layout();
    }
}

void StatusbarState::UhrTakt(const LocalDateTime& jetzt) {
    uhr_ = UhrText(jetzt);
    if (blink_) {
        icon_ = phase_;
        phase_ = phase_ == kIconLink1 ? kIconLink2 : kIconLink1;
    }
}

} // namespace kalvoran
