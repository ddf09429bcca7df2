/*
 * Checks search, copy and print preview of the call list window in one pass over 90 calls. The
 * steps build on each other: the search narrows the table, and selecting all and copying then
 * takes just the narrowed rows, while the status sum and the preview still cover the whole list.
 * The clipboard and the shared printer live longer than the test, so it puts both back as they
 * were.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableView>
#include <QTimer>

#include "base/StringTable.h"
#include "base/ui/ListComforts.h"
#include "base/ui/QtText.h"
#include "calllist/ui/AnrTlnDatAllBox.h"
#include "data/RufnummerText.h"
#include "print/ui/PrintJob.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

void Screenshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

class CallListComforts : public ::testing::Test {
protected:
    AnrDaten d;
    Grundeinst g;
    AuswertungSources q;
    // Read while the fixture is built, before a test touches the clipboard. TearDown writes it
    // back even when an ASSERT has ended the test early; only text is kept.
    QString clipboardBefore = QApplication::clipboard()->text();
    void SetUp() override {
        for (int i = 0; i < 90; ++i) {
            AnrSatz& s = d.Satz[d.Anzahl++];
            s.Tln = static_cast<std::uint8_t>(0x21 + i % 3);
            // Every fourth call, i = 0, 4, ... 88, gets the number searched for, which makes 23 of
            // 90. The others get numbers of their own between 0305001 and 0305089.
            s.Nummer = RufnummerPacken(i % 4 == 0 ? "0891234" : "030" + std::to_string(5000 + i));
            s.Jahr = 26;
            s.Monat = 12;
            s.Tag = static_cast<std::uint8_t>(1 + i % 28);
            s.Stunde = 9;
            s.Dauer = 60;
        }
    }
    void TearDown() override { QApplication::clipboard()->setText(clipboardBefore); }
    static QAction* Action(AnrTlnDatAllBox& w, int id) {
        return w.findChild<QAction*>(QStringLiteral("id%1").arg(id));
    }
};

TEST_F(CallListComforts, AppendedToListSearchCopyAndPreview) {
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    w.resize(900, 500);
    w.show();
    QMenu* liste = w.findChild<QMenuBar*>("menu124")->actions()[1]->menu();
    ASSERT_NE(liste, nullptr);
    const QList<QAction*> a = liste->actions();
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a[2]->objectName(), "id3012") << "the Part's items first";
    EXPECT_EQ(a[3]->text(), QStringLiteral("Seiten&ansicht\u2026"));
    EXPECT_EQ(a[4]->text(), "&Kopieren\tStrg+C");

    auto* field = w.findChild<QLineEdit*>(QStringLiteral("listSearch"));
    ASSERT_NE(field, nullptr);
    field->setText("0891234");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("listSearchCount"))->text(), "gefiltert: 23 von 90");
    EXPECT_EQ(w.Statustexte()[2], "     Summe der Anrufe    90") << "the sum stays the list's";
    Screenshot(&w, "anrufliste-suche.png");

    w.Tabelle()->selectAll();
    // Emptied first, so that a copy that does nothing cannot pass on older contents.
    QApplication::clipboard()->clear();
    Action(w, kCopyRows)->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 24) << "the header and the rows the search shows";
    // The string table separates the column titles by line breaks, the copied header by tabs.
    EXPECT_EQ(lines[0], ToQString(LoadStr(40041)).replace('\n', '\t'));
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].split('\t')[4], "0891234") << i;

    QPrinter& printer = SharedPrinter();
    const QPageLayout layout = printer.pageLayout();
    // The number of pages depends on the paper, so it is fixed for the preview; the former layout
    // goes back once the dialog has closed.
    printer.setPageSize(QPageSize(QPageSize::A4));
    int pages = 0;
    // trigger returns only when the preview is closed, so the lambda has to be queued before it.
    // If it never ran, pages would stay 0 and the check below would fail.
    QTimer::singleShot(0, [&pages] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Gives the preview the chance to build its pages before they are counted.
        QApplication::processEvents();
        pages = dlg->findChild<QPrintPreviewWidget*>()->pageCount();
        dlg->reject();
    });
    Action(w, kPreviewCallList)->trigger();
    printer.setPageLayout(layout);
    EXPECT_EQ(pages, 2) << "90 rows under a 4-line head on A4 pages";
}

} // namespace
} // namespace kalvoran
