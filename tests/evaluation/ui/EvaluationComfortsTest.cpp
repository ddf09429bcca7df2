/*
 * Drives the evaluation window with its search field, copy command, period buttons and print
 * preview through real Qt widgets. The fixture builds 2000 records and a small phone book, and
 * Open shows a window over them with the shared test registry. Pop-ups and dialogs block the call
 * that opens them, so each test queues a zero-delay timer first and works on the menu or dialog
 * from inside its callback. Results are then read from the window's model, the clipboard, the
 * filter fields in the container or the page count of a PDF.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "base/StringTable.h"
#include "base/ui/ListComforts.h"
#include "base/ui/QtText.h"
#include "data/RufnummerText.h"
#include "evaluation/AuswertungSources.h"
#include "evaluation/ui/ChartDialogs.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "print/PrintMask.h"
#include "print/PrintSources.h"
#include "print/ui/PrintExtensions.h"
#include "print/ui/PrintJob.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/MyButt.h"
#include "shell/ui/Registry.h"
#include "support/EvaluationFixtures.h"
#include "support/FakeClock.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellOutput.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Screens are written when KALVORAN_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

std::string Shell(const std::string& command) {
    return test::RunShell(command).output;
}

// The bookkeeper's month: 2000 records, every 50th of no participant (40),
// the participant 0x10 named "Zentrale", half the numbers in the phone book.
struct EvaluationComforts : ::testing::Test {
    test::TempDir dir;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    // Settings and clipboard are shared by the whole process. Both are saved as the fixture is
    // built and put back in TearDown, so that one test does not colour the next.
    Grundeinst saved = Settings();
    QString clipboardBefore = QApplication::clipboard()->text();
    AuswertungSources q;
    std::map<std::string, std::string> book;
    std::size_t centralRows = 0;

    void SetUp() override {
        Settings() = Grundeinst{};
        Settings().IniPath = dir.File("Kalvoran.ini");
        const auto records = test::SampleCharges(2000);
        for (std::size_t i = 0; i < records.size(); ++i) {
            GebSatz s = records[i];
            // Hits 7, 57 and so on up to 1957, which makes 40 records and leaves 1960 rows to
            // show.
            if (i % 50 == 7)
                s.Tln = 0xFF;
            // Counted after the participant may have been replaced, so a record turned into 0xFF
            // is not expected among the rows of "Zentrale".
            centralRows += s.Tln == 0x10 ? 1 : 0;
            d->Satz[d->Anzahl++] = s;
            if (i % 2 == 0)
                book[RufnummerText(s.Nummer)] = FormatText("Kunde %zu", i);
        }
        d->VonDatum = {26, 11, 1};
        d->BisDatum = {26, 11, 30};
        d->BisStunde = 23;
        d->BisMinute = 59;
        // The lambda reads the fixture's map through this, so a window using it must not outlive
        // the fixture. An empty optional means no entry, and the list then shows the number
        // itself.
        q.nummerNachschlagen = [this](const std::string& n) -> std::optional<std::string> {
            const auto it = book.find(n);
            return it == book.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        q.tlnBezeichnung = [](const char* f, std::uint8_t tln) {
            return tln == 0x10 ? std::string("Zentrale") : FormatText(f, tln);
        };
    }
    void TearDown() override {
        Settings() = saved;
        QApplication::clipboard()->setText(clipboardBefore);
    }

    std::unique_ptr<GebTlnDatAllBox> Open() {
        auto f = std::make_unique<GebTlnDatAllBox>(*d, test::ProgramOfTheTest().auswertung, Settings(), q,
                                                   test::RegistryOfTheTest());
        f->resize(1100, 600);
        f->show();
        // Lets the pending show and resize events run, so that the tests meet a window that is
        // already laid out.
        QApplication::processEvents();
        return f;
    }
};

TEST_F(EvaluationComforts, SearchNarrowsTheRowsShownButNotTheRunOrItsSums) {
    auto f = Open();
    ASSERT_EQ(f->Model()->rowCount(), 1960);
    EXPECT_EQ(f->NoticeText(), ToQString("40 Datens\xE4tze ohne Teilnehmer nicht ausgewertet"));
    auto* notice = f->findChild<QLabel*>(QStringLiteral("statusNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->toolTip(), f->NoticeText()) << "the whole text where the part is narrow";
    EXPECT_LE(f->width(), 1100) << "the notice does not widen the window";
    // Taken before the search, as the yardstick for showing that hiding rows leaves the status
    // texts alone.
    const auto sums = f->Statustexte();
    f->Baum()->expandAll();
    f->resize(1400, 600);
    QApplication::processEvents();
    Screenshot(f.get(), "auswertung.png");
    f->resize(1100, 600);

    QLineEdit* field = f->findChild<QLineEdit*>(QStringLiteral("listSearch"));
    ASSERT_NE(field, nullptr);
    // Ctrl+F is sent to the list and has to move the focus to the search field. Keyboard focus
    // needs an active window, so the window is activated and the list focused first.
    QApplication::setActiveWindow(f.get());
    f->Liste()->setFocus();
    QTest::keyClick(f->Liste(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "zentrale");
    auto* label = f->findChild<QLabel*>(QStringLiteral("listSearchCount"));
    ASSERT_NE(label, nullptr);
    // The search ignores case: "zentrale" finds the rows named "Zentrale". It goes by the
    // displayed name, as the record itself holds only the number 0x10.
    EXPECT_EQ(label->text(), QStringLiteral("gefiltert: %1 von 1960").arg(centralRows));
    EXPECT_EQ(f->Comforts()->ShownRows(), static_cast<int>(centralRows));
    EXPECT_EQ(f->Statustexte(), sums) << "count, period and total stay those of the run";
    // The filtered rows are hidden in the view and not removed from the model, so the model still
    // has all 1960. The loop below therefore has to ask isRowHidden for each row.
    EXPECT_EQ(f->Model()->rowCount(), 1960);
    Screenshot(f.get(), "auswertung-suche.png");

    // A header click sorts the rows; the search follows them.
    emit f->Liste()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f->Comforts()->ShownRows(), static_cast<int>(centralRows));
    for (int r = 0; r < f->Model()->rowCount(); ++r) {
        if (!f->Liste()->isRowHidden(r)) {
            ASSERT_EQ(f->Model()->index(r, 1).data().toString().trimmed(), "Zentrale") << r;
        }
    }
    field->clear();
    EXPECT_EQ(f->Comforts()->ShownRows(), 1960);
}

TEST_F(EvaluationComforts, CopyFromThePopUpTakesTheSelectedRowsWithNamesAsShown) {
    auto f = Open();
    // Rows 0 and 3 are not neighbours, which shows that the copy takes the selected rows and not
    // the range between them.
    f->Liste()->selectionModel()->select(f->Model()->index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->Liste()->selectionModel()->select(f->Model()->index(3, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::clipboard()->clear();
    bool seen = false;
    // The signal emitted further down does not return while the menu is open, so the callback has
    // to be queued beforehand. It runs inside the menu's event loop and must close the menu for
    // the test to go on.
    QTimer::singleShot(0, [&seen] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), "menu4025");
        QAction* last = popup->actions().last();
        EXPECT_EQ(last->text(), QStringLiteral("K&opieren\tStrg+C")) << "appended after the Part's items";
        EXPECT_EQ(popup->actions()[popup->actions().size() - 3]->objectName(), "befehl4010");
        seen = true;
        last->trigger();
        popup->close();
    });
    emit f->Liste()->customContextMenuRequested(QPoint(5, 5));
    // A failed ASSERT inside the callback only leaves the callback. This flag stops the test when
    // the menu did not appear or was not the expected one.
    ASSERT_TRUE(seen);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // The string resource separates the titles by line breaks, while the clipboard text puts tabs
    // between the cells of a row.
    EXPECT_EQ(lines[0], ToQString(LoadStr(40043)).replace('\n', '\t')) << "the column titles";
    for (int i : {1, 2}) {
        const int row = i == 1 ? 0 : 3;
        const QStringList cells = lines[i].split('\t');
        ASSERT_EQ(cells.size(), 8);
        // A row number is not a record number: zeilen gives the index into Satz for each displayed
        // row, because records without a participant are left out.
        const GebSatz& s = d->Satz[f->State().zeilen[static_cast<std::size_t>(row)]];
        const auto name = book.find(RufnummerText(s.Nummer));
        EXPECT_EQ(cells[5].trimmed(), ToQString(name != book.end() ? name->second : RufnummerText(s.Nummer)))
            << "the phone book's name where the list shows one";
        EXPECT_EQ(cells[1].trimmed(),
                  s.Tln == 0x10 ? QStringLiteral("Zentrale") : QString::asprintf("%2X", s.Tln).trimmed());
    }
}

TEST_F(EvaluationComforts, PeriodButtonsFillTheDatesAndTheNoticeNamesTheFilter) {
    // Fixes today at 3 December 2026, so "last month" is November, the month of the records.
    test::FakeClock clock({2026, 12, 3, 10, 0, 0, 4});
    auto f = Open();
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* last = dlg->findChild<QPushButton*>(QStringLiteral("periodLastMonth"));
        auto* year = dlg->findChild<QPushButton*>(QStringLiteral("periodThisYear"));
        ASSERT_TRUE(last && year && dlg->findChild<QPushButton*>(QStringLiteral("periodThisMonth")));
        EXPECT_EQ(last->text(), "&Letzter Monat");
        // The year is chosen first, so that the click on last month has to replace both ends:
        // January and December both become November.
        year->click();
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1089")->currentIndex(), 0); // Januar
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1091")->currentIndex(), 11);
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1092")->currentText(), "2026");
        last->click(); // November 2026, from 0:00 on the 1st to 23:59 on the 30th
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1089")->currentIndex(), 10);
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1091")->currentIndex(), 10);
        EXPECT_EQ(dlg->findChild<QComboBox*>("id1090")->currentText(), "2026");
        EXPECT_EQ(dlg->findChild<MyButt*>("id1005")->text(), "1S") << "1 Nov 2026 is a Sunday";
        // The day buttons for the end date are numbered from 1047 for the 1st, so the 30th is 1047
        // + 29 = 1076. Those for the start date begin at 1005.
        EXPECT_EQ(dlg->findChild<MyButt*>(QStringLiteral("id%1").arg(1047 + 29))->text(), "30S");
        EXPECT_EQ(dlg->findChild<QSpinBox*>("id1192")->value(), 23);
        EXPECT_EQ(dlg->findChild<QSpinBox*>("id1199")->value(), 59);
        dlg->findChild<QSpinBox*>("id3086")->setValue(500);
        Screenshot(dlg, "filter-zeitraum.png");
        seen = true;
        dlg->findChild<QPushButton*>("id40227")->click();
    });
    f->Command(3072);
    ASSERT_TRUE(seen);
    EXPECT_EQ(d->VonDatum, (Datum{26, 11, 1}));
    EXPECT_EQ(d->BisDatum, (Datum{26, 11, 30}));
    // The period spans the whole month and cuts off no record, so only the minimum is named. The
    // 500 entered above reads as 0,500 in thousandths.
    EXPECT_EQ(f->NoticeText(), ToQString("40 Datens\xE4tze ohne Teilnehmer nicht ausgewertet; Filter aktiv: "
                                         "Mindestbetrag 0,500 DM"));

    // With today in November, "this month" gives the same dates. The click on button 1005 + 14 =
    // 1019 then moves the start to the 15th, which does cut off records, so the notice must now
    // name the period.
    clock.Set({2026, 11, 20, 10, 0, 0, 5});
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QPushButton*>("periodThisMonth")->click();
        dlg->findChild<MyButt*>(QStringLiteral("id%1").arg(1005 + 14))->click(); // from the 15th
        dlg->findChild<QPushButton*>("id40227")->click();
    });
    f->Command(3072);
    EXPECT_EQ(d->VonDatum, (Datum{26, 11, 15}));
    EXPECT_TRUE(f->NoticeText().contains(QStringLiteral("Filter aktiv: 15.11.26 0:00 bis 30.11.26 23:59")))
        << f->NoticeText().toStdString();
    Screenshot(f.get(), "auswertung-filter.png");
}

// "Seitenansicht" shows the pages the print job prints: as many, with the
// same head, as the PDF the same printer set-up gets.
TEST_F(EvaluationComforts, PreviewShowsThePagesThePrintJobPrints) {
    // The print commands print the program's own container.
    GebDaten& global = test::ProgramOfTheTest().gebDaten;
    for (std::size_t i = 0; i < d->Anzahl; ++i)
        global.Satz[global.Anzahl++] = d->Satz[i];
    global.VonDatum = d->VonDatum;
    global.BisDatum = d->BisDatum;
    global.BisStunde = 23;
    global.BisMinute = 59;
    // Has to come before the window is built: the preview commands are expected to be there and
    // enabled as soon as it opens.
    RegisterPrinting(test::RegistryOfTheTest(), test::ProgramOfTheTest().gebDaten,
                     test::ProgramOfTheTest().auswertung, test::ProgramOfTheTest().Lists());
    auto f = std::make_unique<GebTlnDatAllBox>(global, test::ProgramOfTheTest().auswertung, Settings(),
                                               ProgramSources(Settings(), test::ProgramOfTheTest().Lists()),
                                               test::RegistryOfTheTest());
    f->show();
    QMenu* ansicht = f->findChild<QMenuBar*>()->actions()[1]->menu();
    ASSERT_NE(ansicht, nullptr);
    QMenu* preview = ansicht->actions().last()->menu();
    ASSERT_NE(preview, nullptr) << "appended to \"Ansicht\"";
    EXPECT_EQ(preview->title(), "Seitenansic&ht");
    ASSERT_EQ(preview->actions().size(), 5);
    for (QAction* a : preview->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // The printer object is shared with the rest of the program, so its format and file name are
    // noted here and put back after each PDF.
    QPrinter& printer = SharedPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString file = printer.outputFileName();
    // The pages the print job gives the printer set-up, as a PDF.
    auto printed = [&](PrintSource& job, const std::string& name) {
        // In Qt a file name ending in .pdf switches the printer to PDF output, so no format has to
        // be set here.
        printer.setOutputFileName(QString::fromStdString(dir.File(name)));
        EXPECT_EQ(PrintOnPrinter(nullptr, printer, job), PrintResult::Printed);
        printer.setOutputFormat(format);
        printer.setOutputFileName(file);
        const std::string info = Shell("pdfinfo '" + dir.File(name) + "'");
        // The number follows the six characters of "Pages:", and stoi skips the blanks before it.
        // Without that line the result is -1, which can never pass as a page count.
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    };
    // The pages the preview of a command shows.
    auto previewed = [](QAction* command, const char* screenshot) {
        // Stays at -1 when the dialog or its preview widget is not found, so a preview that fails
        // to open does not look like an empty one.
        int shown = -1;
        QTimer::singleShot(0, [&shown, screenshot] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* w = dlg->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(w, nullptr);
            dlg->resize(800, 900);
            w->setViewMode(QPrintPreviewWidget::SinglePageView);
            w->fitToWidth();
            // Several rounds of events let the resize and the new view mode take effect before the
            // pages are counted and the picture is taken.
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            shown = w->pageCount();
            Screenshot(dlg, screenshot);
            dlg->reject();
        });
        command->trigger();
        return shown;
    };

    // Built from the window's own state, so the PDF gets the same rows in the same order as the
    // preview opened from that window.
    EvaluationListPrint list(f->State(), global, Settings(),
                             ProgramSources(Settings(), test::ProgramOfTheTest().Lists()));
    const int listPages = printed(list, "liste.pdf");
    EXPECT_EQ(previewed(preview->actions().first(), "seitenansicht.png"), listPages);
    // Also rules out that the comparison above held only because both sides were -1.
    EXPECT_GT(listPages, 1) << "1960 rows fill more than a page";

    // "Summe Gespräche": mask 5 over all participants, its default mask.
    Settings().PrnMaskFileName[4] = dir.File("masken/DienstSum.Txt");
    QAction* sums = preview->actions().last();
    EXPECT_EQ(sums->objectName(), "befehl40464");
    const int sumPages = previewed(sums, "seitenansicht-summe.png");
    // Prepares the same sum print without the menu, to have a job for the PDF. The 255 here
    // selects all participants, unlike in a record, where it means none.
    MaskPrintPreparation mask = PrepareMaskPrint(40246, global, Settings(), 255,
                                                 ProgramPrintLookups(test::ProgramOfTheTest().Lists()));
    // The preparation may come back without a job, and the pointer is dereferenced in the next
    // step.
    ASSERT_TRUE(mask.print);
    EXPECT_EQ(sumPages, printed(*mask.print, "summe.pdf"));
    EXPECT_GE(sumPages, 1);
}

} // namespace
} // namespace kalvoran
