#pragma once

namespace kalvoran {

struct Erweiterungen;

// What the exchange operations add to the main window: the operation dialogs
// behind the commands 40229, 40230, 40231, 40232, 40238, 40240, 40241 and
// 40249, the release-code dialog "FwzKzDlg", and stopping the link at
// shutdown.
void PbxRegistrieren(Erweiterungen& e);

} // namespace kalvoran
