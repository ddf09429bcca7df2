#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvoran {

// Style bits of TbFlags that the toolbar honours here.
inline constexpr std::uint32_t kTbFlat = 0x800;
inline constexpr std::uint32_t kTbFlagsStandard = 1417675009; // 0x54800101

// One button of the main toolbar: image index, command (0 = separator) and
// label index into string 40040.
struct TbKnopf {
    int image = -1;
    int command = 0;
    int label = -1;
    bool IstTrenner() const { return command == 0; }
};

inline constexpr int kTbAnzahl = 17;

// The 17 default entries, in their default order.
const std::array<TbKnopf, kTbAnzahl>& ToolbarButtons();

// The labels of string 40040, one per line feed.
std::vector<std::string> ToolbarLabels(std::string_view text40040);

// The user's arrangement: positions into ToolbarButtons(), left to right.
// Buttons appear at most once; separators as often as the user likes.
using TbLayout = std::vector<int>;

TbLayout ToolbarStandard();

// Stored form: the positions as decimal numbers separated by commas, "-"
// for a toolbar the user emptied.
std::string LayoutText(const TbLayout& a);

// Reads a stored arrangement. Unknown positions and repeated buttons are
// dropped; an empty or unreadable text gives false and leaves *a alone.
bool ReadLayout(std::string_view text, TbLayout* a);

// The buttons (not separators) of the table that a are missing, in table order.
std::vector<int> MissingButtons(const TbLayout& a);

} // namespace kalvoran
