/*
 * Checks that a widget's frame survives saving and restoring through the settings file, and that a
 * missing key leaves the widget untouched.
 */
#include "shell/settings/ui/WindowPlacement.h"

#include <QWidget>
#include <gtest/gtest.h>

#include "shell/settings/Grundeinst.h"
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
    // Settings() is shared by the whole process, so the path into the temporary directory must not
    // outlive this test.
    Settings() = Grundeinst();
}

} // namespace
} // namespace kalvoran
