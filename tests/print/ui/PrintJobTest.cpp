/*
 * Drives print jobs from the owner window down to a device, a PDF file or a printer, and checks
 * how they end: printed, cancelled or failed. While a job runs, its owner is disabled and a dialog
 * named AbortDlg hangs below it; a fake device records the pages and can click that dialog's
 * button or refuse a page. The later tests enter through the commands themselves, where messages
 * and modal dialogs have to be caught by scripted boxes and a timer. Those tests change the shared
 * Settings() and put the old values back at the end.
 */
#include "print/ui/PrintJob.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

class Zeilen final : public PrintSource {
public:
    explicit Zeilen(std::size_t n) : n_(n) {}
    PageHead Head(int seite) override { return {{{1, 0, 4, "Seite " + std::to_string(seite)}}, 2}; }
    std::size_t Anzahl() const override { return n_; }
    std::string Zeile(std::size_t i, int) override { return "Zeile " + std::to_string(i); }

private:
    std::size_t n_;
};

// Records what a printer would get; `atPage` runs when a page starts.
class Recorder final : public PrintDevice {
public:
    PageMetrics Metrics() override { return {10, 80, 12}; }
    bool Begin(const QString&) override {
        // Begin opens page 1 itself, so NewPage and with it atPage first run for page 2.
        pages = 1;
        return begins;
    }
    bool NewPage() override {
        ++pages;
        // The callback runs before the result is returned, so it acts while the job is still
        // inside NewPage.
        if (atPage)
            atPage(pages);
        return pages != failAtPage;
    }
    void Text(int, int, const std::string& t) override { texts.push_back(t); }
    bool Beenden() override {
        ended = true;
        return true;
    }
    void Abbrechen() override { abgebrochen = true; }

    bool begins = true;
    // Pages count upwards from 1, so -1 matches none and no page fails.
    int failAtPage = -1;
    std::function<void(int)> atPage;
    int pages = 0;
    bool ended = false, abgebrochen = false;
    std::vector<std::string> texts;
};

TEST(PrintJobTest, PrintsAndReenablesOwner) {
    QWidget besitzer;
    Zeilen q(25); // 10 slots a page: 3 pages
    Recorder r;
    bool warGesperrt = false;
    // The state has to be sampled in the middle of the job, since the owner is enabled again by
    // the time PrintToDevice returns.
    r.atPage = [&](int) { warGesperrt = !besitzer.isEnabled(); };
    EXPECT_EQ(PrintToDevice(&besitzer, r, q), PrintResult::Printed);
    EXPECT_EQ(r.pages, 3);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(warGesperrt);
    EXPECT_TRUE(besitzer.isEnabled());
    // 25 element lines and one head text on each of the 3 pages.
    EXPECT_EQ(r.texts.size(), 28u);
    // The dialog must be gone on return, not merely hidden, or findChild would still find it below
    // the owner.
    EXPECT_EQ(besitzer.findChild<QDialog*>("AbortDlg"), nullptr);
}

TEST(PrintJobTest, CancelInTheMiddle) {
    QWidget besitzer;
    Zeilen q(500); // 50 pages
    Recorder r;
    r.atPage = [&](int seite) {
        if (seite != 7)
            return;
        auto* dlg = besitzer.findChild<QDialog*>("AbortDlg");
        // ASSERT_NE leaves only this lambda, not the test, and compiles because the lambda returns
        // void.
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Print Daten");
        dlg->findChild<QPushButton*>("id2")->click();
    };
    EXPECT_EQ(PrintToDevice(&besitzer, r, q), PrintResult::Cancelled);
    // The click falls into the start of page 7 and no page 8 is begun, so a cancel takes effect
    // before the next page. The device is then told to abort and Beenden is not called.
    EXPECT_EQ(r.pages, 7);
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_FALSE(r.ended);
    EXPECT_TRUE(besitzer.isEnabled());
}

TEST(PrintJobTest, PageOrDocumentFails) {
    QWidget besitzer;
    Zeilen q(50);
    Recorder r;
    // Page 1 succeeds and the first NewPage call returns false. The document must then be aborted,
    // not ended, and the owner enabled again.
    r.failAtPage = 2;
    EXPECT_EQ(PrintToDevice(&besitzer, r, q), PrintResult::Failed);
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_FALSE(r.ended);
    EXPECT_TRUE(besitzer.isEnabled());
    Recorder s;
    // When the document cannot even begin, no text may reach the device, and the owner must still
    // come back enabled.
    s.begins = false;
    EXPECT_EQ(PrintToDevice(&besitzer, s, q), PrintResult::Failed);
    EXPECT_TRUE(s.texts.empty());
    EXPECT_TRUE(besitzer.isEnabled());
}

TEST(PrintJobTest, PdfFile) {
    test::TempDir dir;
    Zeilen q(120);
    const QString pfad = QString::fromStdString(dir.File("liste.pdf"));
    ASSERT_EQ(PrintToPdf(pfad, q), PrintResult::Printed);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes, so this tells a real document from an empty or
    // foreign file.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // A folder that does not exist: nothing written, a failure reported.
    EXPECT_EQ(PrintToPdf(QString::fromStdString(dir.File("fehlt/liste.pdf")), q), PrintResult::Failed);
}

// "Print to File" in the print dialog: the PDF goes through the atomic
// writer, so a cancelled job leaves the user's existing file as it was and a
// finished one keeps its permissions.
TEST(PrintJobTest, PrintToFileFromTheDialog) {
    test::TempDir dir;
    const std::string pfad = dir.File("alt.pdf");
    // A file that cannot be opened reads as empty, which matches neither "alt" nor the PDF
    // signature expected below.
    auto inhalt = [&] {
        QFile f(QString::fromStdString(pfad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(QString::fromStdString(pfad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
        f.close();
        ASSERT_TRUE(
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    }
    // Read back from the file instead of reusing the flags above, because Qt also reports flags
    // for the current user that were not set explicitly.
    const QFileDevice::Permissions rechte = QFile::permissions(QString::fromStdString(pfad));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(QString::fromStdString(pfad));
    QWidget besitzer;
    Zeilen q(500);

    // Cancelled as soon as the job starts.
    QTimer::singleShot(0, &besitzer, [&] {
        if (auto* dlg = besitzer.findChild<QDialog*>("AbortDlg"))
            dlg->findChild<QPushButton*>("id2")->click();
    });
    EXPECT_EQ(PrintOnPrinter(&besitzer, drucker, q), PrintResult::Cancelled);
    EXPECT_EQ(inhalt(), QByteArray("alt"));
    // The printer must keep its file name through a cancelled job, since the next run prints with
    // the same object to the same path.
    EXPECT_EQ(drucker.outputFileName(), QString::fromStdString(pfad));

    EXPECT_EQ(PrintOnPrinter(&besitzer, drucker, q), PrintResult::Printed);
    EXPECT_TRUE(inhalt().startsWith("%PDF-"));
    EXPECT_EQ(QFile::permissions(QString::fromStdString(pfad)), rechte);
}

} // namespace
} // namespace kalvoran

#include "data/GebDaten.h"
#include "evaluation/Auswertung.h"
#include "print/ui/PrintExtensions.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"
#include "support/EvaluationFixtures.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"

namespace kalvoran {
namespace {

TEST(PrintWithMaskTest, MessagesBeforeAnyPrint) {
    test::TempDir dir;
    test::ScriptedMessageBoxes boxen;
    const Grundeinst alt = Settings();
    // A folder in the way of the data folder: no default mask can be written.
    test::WriteFile(dir.File("daten"), "");
    Settings().PrnMaskFileName[4] = dir.File("daten/DienstSum.Txt");
    PrintWithMask(40246, test::ProgramOfTheTest().gebDaten, nullptr, test::ProgramOfTheTest().Lists());
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(boxen.Boxes()[0].text, "Druckvorlage " + dir.File("daten/DienstSum.Txt") + " nicht gefunden");
    EXPECT_EQ(boxen.Boxes()[0].title, "Fehler");
    // A new user: the default mask is written, and with no calls 40113 follows.
    Settings().PrnMaskFileName[4] = dir.File("neu/DienstSum.Txt");
    PrintWithMask(40246, test::ProgramOfTheTest().gebDaten, nullptr, test::ProgramOfTheTest().Lists());
    ASSERT_EQ(boxen.Boxes().size(), 2u);
    EXPECT_EQ(boxen.Boxes()[1].text, "Keine Gespr\xE4"
                                     "chsdaten\nvorhanden");
    // The mask stays on disk although nothing was printed.
    EXPECT_FALSE(test::ReadFile(dir.File("neu/DienstSum.Txt")).empty());
    Settings() = alt;

    Registry e;
    RegisterPrinting(e, test::ProgramOfTheTest().gebDaten, test::ProgramOfTheTest().auswertung,
                     test::ProgramOfTheTest().Lists());
    for (int command : {3012, 40243, 40244, 40246, 40248})
        EXPECT_TRUE(e.evaluationCommands.count(command)) << command;
}

// "Liste drucken" prints only a list that has rows: an empty one opens no
// print dialog (and so prints no lonely head); one row does.
TEST(PrintEvaluationListTest, OnlyAListWithRowsOpensThePrintDialog) {
    test::ScriptedMessageBoxes boxen;
    test::TempDir dir;
    const Grundeinst alt = Settings();
    Settings().IniPath = dir.File("Kalvoran.ini");
    auto geb = std::make_unique<GebDaten>();
    GebDaten& d = *geb;
    Auswertung a;
    int dialogs = 0;
    // The print dialog is modal and blocks PrintEvaluationList. The timer still ticks in the
    // dialog's own event loop, where it counts the dialog and rejects it; without it the test
    // would hang.
    QTimer waechter;
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            m->reject();
        }
    });
    waechter.start(10);
    PrintEvaluationList(d, a, nullptr, test::ProgramOfTheTest().Lists());
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 0);

    d.Satz[d.Anzahl++] = test::SampleCharges(1).front();
    // The list refers to the record just stored by its index. A row without its record, or the
    // reverse, would not describe a list.
    a.zeilen = {0};
    PrintEvaluationList(d, a, nullptr, test::ProgramOfTheTest().Lists());
    EXPECT_EQ(dialogs, 1);
    waechter.stop();
    Settings() = alt;
    // Rejecting the dialog ends the command silently, and the empty list brings no message either.
    EXPECT_TRUE(boxen.Boxes().empty());
}

} // namespace
} // namespace kalvoran
