/*
 * Proves that a QMainWindow can be shown and grabbed as an image.
 */
#include <QMainWindow>
#include <gtest/gtest.h>

TEST(UiSmoke, OffscreenWindowRenders) {
    QMainWindow w;
    w.resize(200, 100);
    w.show();
    EXPECT_FALSE(w.grab().isNull());
}
