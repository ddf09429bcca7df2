#pragma once

#include <string>

class QWidget;

namespace kalvoran {

// Writes the window's outer rectangle under key ("...XyField") of section
// "Init" of the settings' ini file at once.
void SaveWindowPlacement(const QWidget* window, const std::string& key);

// Moves and sizes the window to the stored rectangle; a stored width of 0
// leaves it where it is.
void RestoreWindowPlacement(QWidget* window, const std::string& key);

} // namespace kalvoran
