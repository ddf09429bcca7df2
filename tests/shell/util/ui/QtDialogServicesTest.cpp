/*
 * Checks that the message box service turns Windows style flags into a Qt box with German button
 * texts and gives back the matching Windows result code. Each case queues its action through OnBox
 * before calling Show, and the action then runs inside the box's own event loop, notes what the
 * box displays and closes it.
 */
#include "shell/util/ui/QtDialogServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

// Runs action on the message box once it is shown.
void OnBox(std::function<void(QMessageBox*)> action) {
    // The zero timeout fires only once an event loop runs, so OnBox has to be called before the
    // box opens.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                action(box);
                return;
            }
        }
    });
}

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

TEST(QtMessageBoxService, GermanButtonsGiveWindowsResults) {
    QtMessageBoxService service;
    struct Case {
        unsigned flags;
        const char* press; // nullptr = close with Escape
        int result;
    };
    // Closing without a button gives No for a yes/no box, Cancel where there is one, and OK when
    // that is the sole button.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, "&Ja", IDYES},
        {MB_YESNO, "&Nein", IDNO},
        {MB_YESNO, nullptr, IDNO},
        {MB_YESNOCANCEL, nullptr, IDCANCEL},
        {MB_OKCANCEL, "OK", IDOK},
        {MB_OK | MB_ICONERROR, nullptr, IDOK},
    };
    for (const auto& c : cases) {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        OnBox([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (c.press) {
                QAbstractButton* b = ButtonNamed(box, QString::fromUtf8(c.press));
                ASSERT_NE(b, nullptr) << c.press;
                b->click();
            } else {
                box->reject();
            }
        });
        // The byte E4 is a single-byte "ä", so the text check below also covers the conversion to
        // Unicode.
        EXPECT_EQ(service.Show("Telefonbuch wurde ge\xE4ndert", "Info", c.flags), c.result) << c.flags;
        EXPECT_EQ(title, "Info");
        EXPECT_EQ(text, QString::fromUtf8("Telefonbuch wurde geändert"));
        if (c.flags & MB_ICONERROR) {
            EXPECT_EQ(icon, QMessageBox::Critical);
        }
    }
}

} // namespace
} // namespace kalvoran
