#pragma once

class QApplication;

namespace kalvoran {

// Loads Qt's own German texts (context menus, file and message dialogs), so
// that they speak the program's language whatever the system's locale is.
// False when the translation is not installed: Qt's texts stay English.
bool LoadQtTranslation(QApplication& app);

// Gives every dialog of the program a title bar with the close button only
// (and the help button where the dialog has context help), as dialogs have
// them; the window manager would add minimise and maximise otherwise.
void InstallDialogFrame(QApplication& app);

} // namespace kalvoran
