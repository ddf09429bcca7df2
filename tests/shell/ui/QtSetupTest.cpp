/*
 * Checks two application-wide set-up steps on real widgets: the German translation of Qt's own
 * texts and the reduced title bar of dialogs. Both act on the one shared QApplication, and the
 * tests do not undo them afterwards.
 */
#include "shell/ui/QtSetup.h"

#include <QApplication>
#include <QDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/ui/ContextHelp.h"

namespace kalvoran {
namespace {

// Qt appends the key to a menu text after a tab, as in "&Kopieren\tCtrl+C"; the part before the
// tab is kept, including the &.
QStringList Texts(const QMenu& menu) {
    QStringList t;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            t << a->text().section(QLatin1Char('\t'), 0, 0);
    return t;
}

// Qt's own texts are German, whatever locale the system runs in.
TEST(QtSetup, QtsOwnTextsAreGerman) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Must come before the menu is created, because its texts are looked up at that moment.
    ASSERT_TRUE(LoadQtTranslation(*app)) << "qtbase_de.qm is not installed (qt6-translations-l10n)";
    QLineEdit field(QStringLiteral("Text"));
    // The caller owns the menu that Qt returns here, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    EXPECT_TRUE(Texts(*menu).contains(QStringLiteral("&Kopieren"))) << Texts(*menu).join(' ').toStdString();
    EXPECT_TRUE(Texts(*menu).contains(QStringLiteral("Alles auswählen")));
    menu->adjustSize();
    test::Bildschirmfoto(menu.get(), QStringLiteral("KontextmenuDeutsch"));
    QFileSystemModel files;
    EXPECT_EQ(files.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Größe"));
}

// Dialogs carry the close button only, and the help button where they have
// context help; no minimise, no maximise.
TEST(QtSetup, DialogsHaveACloseButtonOnly) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    InstallDialogFrame(*app);
    for (const bool hilfe : {false, true}) {
        SCOPED_TRACE(hilfe ? "with context help" : "plain");
        QDialog dlg;
        if (hilfe)
            ContextHelp::Install(&dlg, 28672);
        dlg.show();
        const Qt::WindowFlags f = dlg.windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(f.testFlag(Qt::WindowContextHelpButtonHint), hilfe);
        // Changing the flags of a visible window hides it in Qt, so this guards against a dialog
        // that vanishes while its frame is adjusted.
        EXPECT_TRUE(dlg.isVisible());
    }
}

} // namespace
} // namespace kalvoran
