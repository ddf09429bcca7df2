#pragma once

#include <string>

class QWidget;

namespace kalvoran {

// Writes the window's outer rectangle under key ("...XyField") of section
// "Init" of the settings' ini file at once.
void SaveWindowPlacement(const QWidget* window, const std::string& key);

// Moves and sizes the window to the stored rectangle, brought onto the free
// area of the screen it belongs to; a stored width of 0 leaves it where it is.
void RestoreWindowPlacement(QWidget* window, const std::string& key);

// Moves the window so that its frame lies whole inside the free area of its
// screen; one larger than that area starts at its left and top edges.
void MoveOntoScreen(QWidget* window);

} // namespace kalvoran
