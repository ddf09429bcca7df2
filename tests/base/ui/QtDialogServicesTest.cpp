/*
 * Drives the Qt message box and file dialog services through real modal dialogs. Show and Run
 * return only when their dialog has closed, so each test first queues a zero-delay timer. The
 * dialog's own event loop runs that timer, which finds the visible dialog among the top-level
 * widgets, notes what it shows and answers it; then the result comes back to the test. Texts go in
 * as Windows-1252 bytes and are compared as Unicode on the Qt side.
 */
#include "base/ui/QtDialogServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

// Runs action on the message box once it is shown.
void OnBox(std::function<void(QMessageBox*)> action) {
    // The timer needs a running event loop, here that of the modal box, so OnBox has to be called
    // before Show. The lambda holds a copy of action because OnBox has long returned when it runs.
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
        // The text is compared with its mnemonic ampersand: "Ja" would not find "&Ja".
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
    // The rows with nullptr settle what closing without a button means: IDNO where only Ja and
    // Nein exist, IDCANCEL where there is a cancel button, IDOK where OK is the only one.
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
        EXPECT_EQ(service.Show("Telefonbuch wurde ge\xE4ndert", "Info", c.flags), c.result) << c.flags;
        EXPECT_EQ(title, "Info");
        EXPECT_EQ(text, QString::fromUtf8("Telefonbuch wurde geändert"));
        if (c.flags & MB_ICONERROR) {
            EXPECT_EQ(icon, QMessageBox::Critical);
        }
    }
}

TEST(QtMessageBoxService, SecondButtonAsDefaultAnswersReturnWithNo) {
    QtMessageBoxService service;
    // Without the flag the first button is the default and gives IDYES; MB_DEFBUTTON2 moves the
    // default to "&Nein", so the same click gives IDNO.
    for (const unsigned extra : {0u, MB_DEFBUTTON2}) {
        QString standard;
        OnBox([&](QMessageBox* box) {
            standard = box->defaultButton() ? box->defaultButton()->text() : QString();
            box->defaultButton()->click(); // what Return does
        });
        const int result = service.Show("L\xF6schen?", "Info", MB_YESNO | MB_ICONQUESTION | extra);
        EXPECT_EQ(result, extra ? IDNO : IDYES);
        EXPECT_EQ(standard, extra ? QStringLiteral("&Nein") : QStringLiteral("&Ja"));
    }
}

TEST(QtFileDialogService, ShowsTheRequestAndReturnsTheChoice) {
    test::TempDir dir;
    QtFileDialogService service;
    FileDialogRequest request;
    // The literal is split after \xF6 because the following "ff" are hex digits and would be read
    // as part of the escape.
    request.title = "Geb\xFChrendaten \xF6"
                    "ffnen";
    request.save = true;
    request.filters = filters::Charges();
    request.defaultExtension = "Gds";
    // The directory goes in with a trailing backslash and is expected in the dialog without it.
    request.initialDirectory = dir.Path() + "\\";
    QString title;
    QStringList nameFilters;
    QString directory;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                title = d->windowTitle();
                nameFilters = d->nameFilters();
                directory = d->directory().absolutePath();
                d->selectFile(QString::fromStdString(dir.Path()) + QString::fromUtf8("/Gebühren"));
                // accept is protected in QFileDialog but public in QDialog, so the call goes
                // through the base class and still reaches the override.
                static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, virtually
                return;
            }
        }
    });
    std::string chosen;
    ASSERT_TRUE(service.Run(request, &chosen));
    EXPECT_EQ(title, QString::fromUtf8("Gebührendaten öffnen"));
    EXPECT_EQ(nameFilters, QStringList{QString::fromUtf8("Gebühren Files (*.Gds)")});
    EXPECT_EQ(directory, QString::fromStdString(dir.Path()));
    EXPECT_EQ(chosen, dir.Path() + "/Geb\xFChren.Gds"); // default extension added, Windows-1252 back
}

} // namespace
} // namespace kalvoran
