#include "shell/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"

namespace kalvoran {

void SaveWindowPlacement(const QWidget* window, const std::string& key) {
    const QRect outer = window->frameGeometry();
    SaveWindowPlacement(Settings().IniPath, key, {outer.width(), outer.height(), outer.x(), outer.y()});
}

void RestoreWindowPlacement(QWidget* window, const std::string& key) {
    WindowRect r = RestoreWindowPlacement(Settings().IniPath, key);
    if (r.width == 0)
        return;
    // The screen under the stored rectangle's centre; the primary one when
    // no screen is there any more.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(r.left + r.width / 2, r.top + r.height / 2));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect frei = screen->availableGeometry();
        r = FitOntoScreen(r, {frei.width(), frei.height(), frei.x(), frei.y()});
    }
    // The stored rectangle includes the frame; Qt sizes the inside.
    const int frameWidth = window->frameGeometry().width() - window->geometry().width();
    const int frameHeight = window->frameGeometry().height() - window->geometry().height();
    window->move(r.left, r.top);
    window->resize(std::max(0, r.width - frameWidth), std::max(0, r.height - frameHeight));
    // A window that cannot be made as small as that still starts on the screen.
    MoveOntoScreen(window);
}

void MoveOntoScreen(QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frei = screen->availableGeometry();
    const WindowRect r = FitOntoScreen({outer.width(), outer.height(), outer.x(), outer.y()},
                                       {frei.width(), frei.height(), frei.x(), frei.y()});
    // Only moved: a window larger than the screen keeps its size and starts
    // at the screen's left and top edges.
    if (r.left != outer.x() || r.top != outer.y())
        window->move(r.left, r.top);
}

} // namespace kalvoran
