#include "shell/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(WindowPlacement, StoresAndRestoresAWindow) {
    test::TempDir dir;
    Settings().IniPath = dir.File("Kalvoran.ini");
    QWidget a;
    a.setGeometry(30, 40, 320, 200);
    SaveWindowPlacement(&a, "AnrlXyField");

    QWidget b;
    b.setGeometry(0, 0, 100, 100);
    RestoreWindowPlacement(&b, "AnrlXyField");
    EXPECT_EQ(b.frameGeometry(), a.frameGeometry());

    QWidget c;
    c.setGeometry(5, 6, 70, 80);
    RestoreWindowPlacement(&c, "TlnGebXyField"); // missing: stays
    EXPECT_EQ(c.geometry(), QRect(5, 6, 70, 80));
    Settings() = Grundeinst();
}

// The evaluation window stored at x = 1360 of a 1600-pixel screen, opened on
// this one, and a window above the top edge: both come up whole on the free
// area, with their stored size where it fits.
TEST(WindowPlacement, RestoredWindowsLieOnTheScreen) {
    test::TempDir dir;
    Settings().IniPath = dir.File("Kalvoran.ini");
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = frei.width() / 2, h = frei.height() / 2;
    const struct {
        const char* name;
        QRect stored;
        QRect expected;
    } cases[] = {
        {"right edge",
         {frei.x() + frei.width() * 1360 / 1600, frei.y() + 10, w, h},
         {frei.right() + 1 - w, frei.y() + 10, w, h}},
        {"above the top", {frei.x() + 20, frei.y() - h - 50, w, h}, {frei.x() + 20, frei.y(), w, h}},
        {"larger", {frei.x() - 5, frei.y(), frei.width() + 300, frei.height() + 10}, frei},
    };
    for (const auto& c : cases) {
        SaveWindowPlacement(Settings().IniPath, "TlnGebXyField",
                            {c.stored.width(), c.stored.height(), c.stored.x(), c.stored.y()});
        QWidget window;
        RestoreWindowPlacement(&window, "TlnGebXyField");
        EXPECT_EQ(window.frameGeometry(), c.expected) << c.name;
    }
    Settings() = Grundeinst();
}

} // namespace
} // namespace kalvoran
