#pragma once

#include <string_view>

class QFormLayout;
class QLayout;
class QWidget;

namespace kalvoran {

// A form row whose label (Windows-1252, with its "&" letter) puts the focus
// into `buddy`; the row shows `field` when the buddy sits inside a layout of
// its own, else the buddy itself.
void AddBuddyRow(QFormLayout& form, std::string_view label, QWidget* buddy, QLayout* field = nullptr);

} // namespace kalvoran
