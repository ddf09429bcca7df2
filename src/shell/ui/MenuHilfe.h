#pragma once

class QMenuBar;
class QStatusBar;

namespace kalvoran {

// Menu help: while a menu of bar is open, status shows a single field with
// the status text of the highlighted item (the string of its command; empty
// for an item that opens a submenu); when the menu closes the parts return.
// A command on the bar itself shows its text while it is highlighted.
void AttachMenuHilfe(QMenuBar* bar, QStatusBar* status);

} // namespace kalvoran
