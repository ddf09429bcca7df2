#pragma once

#include <span>

namespace kalvoran {

// One item of the main menu "KALVORAN": a command (id > 0), a separator
// (id 0, no text) or a popup (id 0, text, items).
struct MenuPunkt {
    int id = 0;
    const char* text = nullptr; // Windows-1252, "&" marks the mnemonic
    std::span<const MenuPunkt> popup{};
    bool right = false; // popup placed at the right end of the menu bar

    bool IstTrenner() const { return id == 0 && text == nullptr; }
    bool IstPopup() const { return id == 0 && text != nullptr; }
};

// The popups of the menu bar, left to right.
std::span<const MenuPunkt> MainMenu();

} // namespace kalvoran
