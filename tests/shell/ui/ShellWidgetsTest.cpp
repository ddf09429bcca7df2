/*
 * Exercises the shell's small widgets: the coloured button, the splitter, the tip and info
 * dialogs, the tree helpers and the toolbar with its customising dialog. The tests drive the real
 * widgets with simulated input or direct calls, then look at pixels, geometry, item order or
 * stored settings. Tests of modal dialogs queue their actions on a timer before the call that
 * blocks. Tip position and check box travel through the global settings, the toolbar arrangement
 * through the per-user store, so later objects can be checked for what earlier ones saved.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gmock/gmock.h>

#include "ShellFixture.h"
#include "shell/ui/BaumBilder.h"
#include "shell/ui/InfoDlg.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/MyButt.h"
#include "shell/ui/SplitterControl.h"
#include "shell/ui/TbCustomiseDlg.h"
#include "shell/ui/TipOfDayDlg.h"

namespace kalvoran {
namespace {

using ::testing::StartsWith;

class ShellWidgets : public test::ShellFixture {};

// Runs f on the next modal dialog once it is open.
template <class F> void WithDialog(F f) {
    // Call this before the blocking call: the timer fires in the event loop that the modal dialog
    // runs. f is copied because WithDialog has returned by then, but whatever f captures by
    // reference must still be alive. f also has to close the dialog, or the blocking call does not
    // return.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr) << "no dialog opened";
        f(static_cast<QDialog*>(w));
    });
}

TEST_F(ShellWidgets, MyButtFillColourComesFromTheLastLetter) {
    struct Case {
        const char* text;
        QColor colour;
    } faelle[] = {{"12S", QColor(255, 0, 0)}, {"5W", QColor(128, 128, 128)}, {"Mo", QColor(255, 255, 128)}};
    QWidget huelle;
    // A green that matches none of the three fills, so one pixel tells whether the button or its
    // parent is visible.
    huelle.setAutoFillBackground(true);
    QPalette pal = huelle.palette();
    pal.setColor(QPalette::Window, QColor(0, 200, 0));
    huelle.setPalette(pal);
    auto* b = new MyButt(&huelle);
    // In the parent's corner, button and parent coordinates are the same; y = 12 is half of the
    // height 24, where the ellipse is widest.
    b->setGeometry(0, 0, 60, 24);
    for (const Case& f : faelle) {
        b->setText(QString::fromLatin1(f.text));
        const QImage image = huelle.grab().toImage();
        // Inside the ellipse, left of the centred text.
        EXPECT_EQ(image.pixelColor(8, 12), f.colour) << f.text;
        // Outside it, in the corner, the parent shows through.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 200, 0)) << f.text;
    }
    // A leading blank switches the fill off although the last letter is still S, so the parent's
    // green appears at the same point.
    b->setText(QStringLiteral(" 12S"));
    EXPECT_EQ(huelle.grab().toImage().pixelColor(8, 12), QColor(0, 200, 0));
    // From here on the button is just enlarged for the picture.
    b->setText(QStringLiteral("12S"));
    huelle.resize(140, 60);
    b->setGeometry(10, 10, 120, 40);
    test::Bildschirmfoto(&huelle, QStringLiteral("mybutt"));
}

TEST_F(ShellWidgets, MyButtClicksOnReleaseOfMouseOrSpace) {
    MyButt b;
    b.setText(QStringLiteral("1W"));
    b.resize(40, 20);
    b.show();
    int klicks = 0;
    QObject::connect(&b, &QAbstractButton::clicked, [&] { ++klicks; });
    // Press and release are sent separately to show that the press alone does not count as a
    // click.
    QTest::mousePress(&b, Qt::LeftButton);
    EXPECT_EQ(klicks, 0);
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
    b.setFocus();
    QTest::keyClick(&b, Qt::Key_Space);
    EXPECT_EQ(klicks, 2);
}

TEST_F(ShellWidgets, SplitterDragIsClampedTo50AndWidthMinus50) {
    QWidget window;
    window.resize(400, 300);
    auto* links = new QWidget(&window);
    auto* right = new QWidget(&window);
    window.show();
    SplitterControl s;
    s.SetHotRect(QRect(100, 2, 15, 276));

    // Top 2 and bottom 22 leave 300 - 2 - 22 = 276 pixels of height. The start at x = 10 lies
    // below the limit and comes out as 51.
    s.Start(&window, 10, 2, 22);
    ASSERT_TRUE(s.Aktiv());
    EXPECT_EQ(s.Position(), 51);
    s.Ziehen(&window, QPoint(200, 50));
    EXPECT_EQ(s.Position(), 200);
    // Releasing at 10 gives the left pane its minimum of 50. Two pixels stay free for the bar, so
    // the right pane starts at 52 and is 400 - 52 = 348 wide.
    s.Ende(&window, 10, links, right);
    EXPECT_FALSE(s.Aktiv());
    EXPECT_EQ(links->geometry(), QRect(0, 2, 50, 276));
    EXPECT_EQ(right->geometry(), QRect(52, 2, 348, 276));
    EXPECT_EQ(s.HotRect().left(), 50);
    // QRect::right() is the last column inside, so 50 to 52 is a strip three pixels wide.
    EXPECT_EQ(s.HotRect().right(), 52);

    s.Start(&window, 200, 2, 22);
    // 5000 is cut to 400 - 50 = 350. The bar's two pixels come off the right pane, which keeps 48.
    s.Ende(&window, 5000, links, right);
    EXPECT_EQ(links->width(), 350);
    EXPECT_EQ(right->geometry(), QRect(352, 2, 48, 276));
}

class TipDialog : public ShellWidgets {
protected:
    // The fixture sets the path but writes no file, so a test that skips this call runs without
    // tips.
    void Datei(const std::string& text) { test::WriteFile(Settings().TipFile, text); }
};

TEST_F(TipDialog, SecondTipFirstOnTwoLinesAndTheFirstComesNextTime) {
    // The file contains a backslash followed by n, which the dialog shows as a line break. The
    // line with the semicolon is not counted as a tip.
    Datei("; Tips fuer Kalvoran\r\n1,Der erste Tip.\r\n2,Zweiter Tip\\nzweite Zeile\r\n");
    // The position counts from 0, so 1 means the second tip; the one after it wraps to 0.
    Settings().TipOfDayNr = 1;
    Settings().TipOfDay = 1;
    QString shown;
    bool haken = false;
    WithDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TipOfDayDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), QStringLiteral("TipOfDayDlg"));
        shown = dlg->Shown();
        haken = d->findChild<QCheckBox*>(QStringLiteral("id100"))->isChecked();
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("id105"))->isHidden());
        test::Bildschirmfoto(d, QStringLiteral("TipOfDayDlg"));
        d->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    TipAnzeigen(nullptr);
    EXPECT_EQ(shown, QStringLiteral("Zweiter Tip\nzweite Zeile"));
    EXPECT_TRUE(haken);
    EXPECT_EQ(Settings().TipOfDayNr, 0);
    EXPECT_EQ(Settings().TipOfDay, 1u);
}

TEST_F(TipDialog, NextTipWrapsAndEscapeStoresPositionAndCheckBox) {
    Datei("1,A\n2,B\n3,C\n");
    // Beyond the three tips, the position starts over at the first one. It is not reduced by
    // remainder: 7 % 3 = 1 would show "B".
    Settings().TipOfDayNr = 7;
    Settings().TipOfDay = 1;
    QStringList shown;
    WithDialog([&](QDialog* d) {
        auto* dlg = static_cast<TipOfDayDlg*>(d);
        auto* naechster = d->findChild<QPushButton*>(QStringLiteral("id103"));
        // Reads before it clicks, so the list gets A, B, C, A, while the fourth click leaves "B"
        // on screen unrecorded.
        for (int i = 0; i < 4; ++i) {
            shown << dlg->Shown();
            naechster->click();
        }
        d->findChild<QCheckBox*>(QStringLiteral("id100"))->setChecked(false);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    TipAnzeigen(nullptr);
    EXPECT_EQ(shown, (QStringList{"A", "B", "C", "A"}));
    EXPECT_EQ(Settings().TipOfDayNr, 2); // "B" was shown last, "C" comes next
    EXPECT_EQ(Settings().TipOfDay, 0u);
}

TEST_F(TipDialog, MissingFileShowsNoDialog) {
    bool offen = false;
    // WithDialog would fail here, since it demands a dialog. An unexpected one is closed so that
    // the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            offen = true;
            w->close();
        }
    });
    Settings().TipOfDayNr = 3;
    TipAnzeigen(nullptr);
    // Lets a timer that is still pending fire while offen exists.
    QApplication::processEvents();
    EXPECT_FALSE(offen);
    EXPECT_EQ(Settings().TipOfDayNr, 3);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ShellWidgets, InfoDialogShowsProgramAndSystemLine) {
    InfoDlg dlg(nullptr);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("InfoDlg"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Info \u00fcber ..."));
    auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("SystemVersion"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), RunningSystem());
    EXPECT_THAT(field->text().toStdString(), StartsWith("Linux Version "));
    EXPECT_THAT(field->text().toStdString(), ::testing::HasSubstr(" (Build: "));
    dlg.resize(dlg.sizeHint());
    dlg.show();
    const QImage image = test::Bildschirmfoto(&dlg, QStringLiteral("InfoDlg"));
    // Black at the edge, towards pure blue in the middle.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0, 0, 0));
    auto* beenden = dlg.findChild<QPushButton*>(QStringLiteral("id40227"));
    ASSERT_NE(beenden, nullptr);
    beenden->click();
    // A new QDialog has the result Rejected, so Accepted proves that the button took effect.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ShellWidgets, TreeItemsAreSortedAmongTheirSiblingsWithImageAndData) {
    QDialog dlg;
    auto* tree = new QTreeWidget(&dlg);
    // BaumBilder is given the number 1200 and finds the tree by this name, so the name must be set
    // first.
    tree->setObjectName(QStringLiteral("id1200"));
    ASSERT_EQ(BaumBilder(&dlg, 1200), tree);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(tree->iconSize(), QSize(15, 15));
    QTreeWidgetItem* alles = BaumEinfuegen(tree, "Alles", 0, nullptr, kTreeAll);
    ASSERT_NE(alles, nullptr);
    BaumEinfuegen(tree, "Teilnehmer", 1, alles, kTreeFolder);
    BaumEinfuegen(tree, "\xC4nderung", 7, alles, kBaumEintrag); // sorts behind Z like the system's compare
    BaumEinfuegen(tree, "gruppen", 2, alles, kTreeFolder);
    BaumEinfuegen(tree, "Amt", 3, alles, kBaumGruppe);
    QStringList namen;
    for (int i = 0; i < alles->childCount(); ++i)
        namen << alles->child(i)->text(0);
    // The order ignores case: by byte value "gruppen" would come after "Teilnehmer".
    EXPECT_EQ(namen, (QStringList{"Amt", "gruppen", "Teilnehmer", "\u00c4nderung"}));
    // After sorting, child 1 is "gruppen", inserted with 2, so the data stays with its item.
    EXPECT_EQ(BaumDaten(alles->child(1)), 2u);
    EXPECT_FALSE(alles->child(0)->icon(0).isNull());
    // Without a tree the result is null and one message is reported, which the scripted boxes
    // record.
    EXPECT_EQ(BaumEinfuegen(nullptr, "x", 0, nullptr, 0), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "TVM_INSERTITEM failed");
}

class ToolbarCustomise : public ShellWidgets {};

// Separators become 0, so an arrangement can be written as a plain list of command numbers.
QList<int> Commands(const MainToolbar& t) {
    QList<int> l;
    for (QAction* a : t.actions())
        l << (a->isSeparator() ? 0 : a->data().toInt());
    return l;
}

TEST_F(ToolbarCustomise, AddRemoveReorderAndResetAreKeptForTheUser) {
    QWidget window;
    auto* tb = new MainToolbar(&window, kTbFlagsStandard, true);
    {
        TbCustomiseDlg dlg(tb);
        EXPECT_EQ(dlg.Available()->count(), 1); // only the separator
        // The list begins 0, 40229, 40230, 40231, 40232. Removing row 1 gives 0, 40230, 40231,
        // 40232; moving row 2 up gives 0, 40231, 40230, 40232; adding in front of row 0 puts 40229
        // first.
        dlg.CurrentButtons()->setCurrentRow(1); // 40229
        dlg.Entfernen();
        EXPECT_EQ(dlg.Available()->count(), 2);
        dlg.CurrentButtons()->setCurrentRow(2); // 40231 is now second button
        dlg.Move(-1);
        dlg.CurrentButtons()->setCurrentRow(0);
        dlg.Available()->setCurrentRow(1); // 40229 back in front of the first entry
        dlg.Add();
        dlg.show();
        // No text is cut: each item fits beside the scroll bar.
        for (QListWidget* l : {dlg.Available(), dlg.CurrentButtons()}) {
            // Must follow show(), as item positions and the viewport width depend on the finished
            // layout.
            for (int i = 0; i < l->count(); ++i)
                EXPECT_LE(l->visualItemRect(l->item(i)).left() +
                              l->sizeHintForIndex(l->model()->index(i, 0)).width(),
                          l->viewport()->width())
                    << l->item(i)->text().toStdString();
        }
        test::Bildschirmfoto(&dlg, QStringLiteral("TbAnpassenDlg"));
    }
    const QList<int> expected = {40229, 0,     40231, 40230, 40232, 0, 40202, 40201, 0,
                                 40203, 40233, 40206, 40208, 40207, 0, 40210, 40211};
    EXPECT_EQ(Commands(*tb), expected);
    // A new toolbar (the next start) comes up in the user's arrangement.
    MainToolbar neu(&window, kTbFlagsStandard, false);
    EXPECT_EQ(Commands(neu), expected);

    TbCustomiseDlg dlg(&neu);
    dlg.Reset();
    // Reads the reset back through another toolbar, so it must have reached the store and not
    // merely neu. The count stays 17 because the user's arrangement had only reordered the
    // entries.
    MainToolbar after(&window, kTbFlagsStandard, false);
    EXPECT_EQ(Commands(after).size(), 17);
    EXPECT_EQ(Commands(after).mid(0, 3), (QList<int>{0, 40229, 40230}));
}

} // namespace
} // namespace kalvoran
