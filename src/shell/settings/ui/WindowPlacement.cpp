/*
 * Keeps a window's frame rectangle in the settings' ini file, handing reading and writing to the
 * overloads that take the file path.
 */
#include "shell/settings/ui/WindowPlacement.h"

#include <QWidget>

#include "shell/settings/Grundeinst.h"
#include "shell/settings/SettingsFile.h"

namespace kalvoran {

void SaveWindowPlacement(const QWidget* window, const std::string& key) {
    const QRect outer = window->frameGeometry();
    SaveWindowPlacement(Settings().IniPath, key, {outer.width(), outer.height(), outer.x(), outer.y()});
}

void RestoreWindowPlacement(QWidget* window, const std::string& key) {
    const WindowRect r = RestoreWindowPlacement(Settings().IniPath, key);
    // Zero width counts as nothing stored.
    if (r.width == 0)
        return;
    // The stored rectangle includes the frame; Qt sizes the inside.
    const int frameWidth = window->frameGeometry().width() - window->geometry().width();
    const int frameHeight = window->frameGeometry().height() - window->geometry().height();
    window->move(r.left, r.top);
    // With a stored width of 968 and a frame of 8, the inside becomes 960; a smaller stored width
    // stops at 0.
    window->resize(std::max(0, r.width - frameWidth), std::max(0, r.height - frameHeight));
}

} // namespace kalvoran
