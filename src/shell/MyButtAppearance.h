#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvoran {

// How an elliptic "MyButt" button paints its window text: the last character
// picks the fill ("S" red, "W" grey, anything else light yellow) and is not
// shown; a text starting with a blank paints nothing.
struct MyButtDarstellung {
    bool zeichnen = false;
    std::uint32_t colour = 0; // 0xRRGGBB
    std::string text;
};

MyButtDarstellung MyButtAusText(std::string_view fensterText);

} // namespace kalvoran
