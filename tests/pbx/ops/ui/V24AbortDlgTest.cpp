/*
 * Runs the transfer dialog and the code dialog through their modal loops, mostly against a fake
 * link that records what it is asked to do. Because exec() blocks, each test queues a lambda with
 * a timer first; the lambda runs inside the loop, plays the exchange's part, reads the widgets and
 * ends the dialog. The acceptance of a connection goes in through the engine, later replies
 * through the dialog's procedure. Checks after exec() then look at what is left behind: link
 * calls, stored records, results and settings. The transfer tests set OperationStartFlag before
 * they construct the dialog.
 */
#include "pbx/ops/ui/V24AbortDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest/QTest>

#include "base/ui/QtText.h"
#include "data/GebDaten.h"
#include "pbx/link/ui/QtEventHost.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/ExchangeReplies.h"
#include "pbx/ops/VersionQuery.h"
#include "pbx/ops/ui/FwzKzDlg.h"
#include "platform/ExchangeConnection.h"

namespace kalvoran {
namespace {

using namespace test;

// Screens for a look by eye, beside the test program.
void Shoot(QWidget& w, const char* name) {
    // The folder hangs on the program's own path, so the pictures land in the same place whatever
    // the working directory is. The result of save() is not looked at: a picture that cannot be
    // written does not fail a test.
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    w.grab().save(QString("%1/%2.png").arg(dir, name));
}

// The label is dereferenced without a check, so the name must belong to an existing QLabel; a
// renamed label crashes the test instead of failing it.
QString Text(QWidget& dlg, const char* name) {
    return dlg.findChild<QLabel*>(name)->text();
}

// A charge download of a V3.00 exchange on the fake link, as the dialog
// shows it.
class V24AbortDlgOnADownload : public ::testing::Test {
protected:
    // The version is the character '3', not the number 3. The function is static so that it can
    // initialise settings while the fixture is still being built.
    static Grundeinst V300() {
        Grundeinst g;
        g.AnlSwVersion = '3';
        return g;
    }
    // The order of these members matters: they are built from top to bottom, and engine takes
    // settings, link and display, while download takes engine and daten.
    Grundeinst settings = V300();
    FakeExchangeLink link;
    FakeDisplay display;
    ConnectionEngine engine{settings, link, display};
    GebDaten daten;
    ChargeDownload download{engine, daten};
};

TEST_F(V24AbortDlgOnADownload, ShowsTheDownloadAndEndsWithBeenden) {

    engine.OperationStartFlag = 1;
    V24AbortDlg dlg(engine, download);
    EXPECT_EQ(dlg.objectName(), "V24AbortDlg");
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Datenübertragung"));
    // The widgets are looked up before exec() because a failed ASSERT only leaves the function it
    // stands in; inside the lambda it would not end the test.
    auto* button = dlg.findChild<QPushButton*>("id1132");
    auto* progress = dlg.findChild<QProgressBar*>("id1170");
    ASSERT_TRUE(button && progress && dlg.findChild<QLabel*>("id3046") && dlg.findChild<QLabel*>("id3047"));

    // Set in the lambda and checked after exec(): had the dialog ended early, the expectations
    // inside the lambda would be skipped without a failure.
    bool checkedStart = false, checkedEnd = false;
    // With dlg as its context the lambda is dropped if the dialog is destroyed first. The 50 ms
    // give the dialog time to come up and start the link.
    QTimer::singleShot(50, &dlg, [&] {
        EXPECT_EQ(Text(dlg, "id3046"), "starte V24-Treiber");
        EXPECT_EQ(button->text(), "Abbrechen");
        // Take() also empties the record, so the list checked after exec() starts with the calls
        // made from here on.
        EXPECT_EQ(link.Take(), (std::vector<std::string>{"Open(1,2)", "Connect"}));
        checkedStart = true;
        // The 7 at the end comes back below as the first number of Adopt(7,0).
        const CtiMsg accept = Msg(0x18, 0, {0}, 0, 7);
        engine.HandleLinkMessage(engine.OpDlg(), 12, &accept);
        // 40 records in blocks of eight make five steps, the maximum of the bar. The one block
        // that follows moves the bar to 1, and the label then names record 9, the first of the
        // next block.
        CtiMsg stats = Msg(0xB8, 0x0F, {40, 0, 0, 0, 0});
        dlg.Procedure().OnLinkMessage(stats.bytes[0], &stats);
        CtiMsg reply = ChargeReply(0, 0, 0, 8);
        dlg.Procedure().OnLinkMessage(reply.bytes[0], &reply);
        EXPECT_EQ(Text(dlg, "id3046"), "Lese   Anlage; Datensatz Nr   9");
        EXPECT_EQ(progress->maximum(), 5);
        EXPECT_EQ(progress->value(), 1);
        EXPECT_EQ(dlg.findChild<QStackedWidget*>()->currentWidget(), progress);
        Shoot(dlg, "V24AbortDlg-during");

        // A record of 23 zero bytes in answer to the request for the second block ends the
        // transfer with an error text, and the same button changes from Abbrechen to Beenden.
        CtiMsg bad = RecordsReply(0x0B, 0, 8, {Bytes(23, 0)});
        dlg.Procedure().OnLinkMessage(bad.bytes[0], &bad);
        EXPECT_EQ(button->text(), "Beenden");
        // The byte E4 is the ä of a single-byte character set, so the expected text has to go
        // through ToQString; fromUtf8 would not read it.
        EXPECT_EQ(Text(dlg, "id3047"), ToQString("Datens\xE4tze nicht kompartiebel"));
        Shoot(dlg, "V24AbortDlg-after");
        checkedEnd = true;
        button->click();
    });
    EXPECT_EQ(dlg.exec(), 0);
    EXPECT_TRUE(checkedStart && checkedEnd);
    // Charges(8) is the request for the second block, sent after the first eight records had come
    // in. The bad reply draws no further request, only the Close.
    EXPECT_EQ(link.Take(), (std::vector<std::string>{"Adopt(7,0)", "Statistics@0", "Charges(0)@0",
                                                     "Charges(8)@0", "Close"}));
    EXPECT_FALSE(engine.LinkOpen());
    // The first block stays counted although the second one failed.
    EXPECT_EQ(daten.Anzahl, 8);
    EXPECT_EQ(settings.OpDlg, nullptr);
}

// The whole of a long line stays readable: the exchange's version text wraps
// or the dialog grows, and the button stays below the text.
TEST(V24AbortDlg, LongVersionTextIsNotCut) {
    Grundeinst settings;
    FakeExchangeLink link;
    FakeDisplay display;
    ConnectionEngine engine(settings, link, display);
    VersionQuery query(engine);
    engine.OperationStartFlag = 1;
    V24AbortDlg dlg(engine, query);
    const std::string version = "ORMALIX 6 V3.12 vom 14.09.2026 Baustand 0815 mit Netzmodul";
    bool checked = false;
    QTimer::singleShot(50, &dlg, [&] {
        const CtiMsg accept = Msg(0x18, 0, {0}, 0, 7);
        engine.HandleLinkMessage(engine.OpDlg(), 12, &accept);
        // Four bytes stand before the text and a zero byte closes it; none of them may show up in
        // the label.
        std::vector<std::uint8_t> data{0, 0, 0, 0};
        data.insert(data.end(), version.begin(), version.end());
        data.push_back(0);
        CtiMsg reply = Msg(0x18, 0x03, data);
        dlg.Procedure().OnLinkMessage(reply.bytes[0], &reply);
        // A new text changes the layout through posted events. Without this call the sizes below
        // could still be those from before the text came.
        QCoreApplication::processEvents();
        auto* line = dlg.findChild<QLabel*>("id3047");
        EXPECT_EQ(line->text(), ToQString("Version der Anlage ist " + version));
        EXPECT_TRUE(line->isVisible());
        // Tall enough for its lines at its width, and inside the dialog.
        EXPECT_GE(line->height(), line->heightForWidth(line->width()));
        // The label's own coordinates start at its parent, so its corner is mapped to the dialog
        // before the two rectangles are compared.
        const QRect inDialog(line->mapTo(&dlg, QPoint(0, 0)), line->size());
        EXPECT_TRUE(dlg.rect().contains(inDialog));
        auto* button = dlg.findChild<QPushButton*>("id1132");
        EXPECT_GE(button->mapTo(&dlg, QPoint(0, 0)).y(), inDialog.bottom());
        // Keeps the dialog from passing the test by growing as wide as the whole line.
        EXPECT_LE(dlg.width(), 600);
        Shoot(dlg, "V24AbortDlg-version");
        checked = true;
        button->click();
    });
    dlg.exec();
    EXPECT_TRUE(checked);
}

// One bad record spoils its whole block: the same block comes four times, the transfer ends with
// its message, and not even the good records beside the bad one are counted.
TEST_F(V24AbortDlgOnADownload, GarbledRepliesEndWithTheirMessageAndBeenden) {
    engine.OperationStartFlag = 1;
    V24AbortDlg dlg(engine, download);
    bool checked = false;
    QTimer::singleShot(50, &dlg, [&] {
        const CtiMsg accept = Msg(cti::kAccepted, {0}, 0, 7);
        engine.HandleLinkMessage(engine.OpDlg(), 12, &accept);
        CtiMsg stats = Msg(cti::kRecordReply, cti::kStatistics, {16, 0, 0, 0, 0});
        dlg.Procedure().OnLinkMessage(stats.bytes[0], &stats);
        std::vector<Bytes> garbled = G3Records(0, 8);
        // Whatever stood in the upper four bits, they are now 13 or 15; the lower four stay as
        // they were.
        garbled[2][7] |= 0xD0; // month 13 and above
        for (int i = 0; i < 4; ++i) {
            CtiMsg reply = RecordsReply(cti::kChargeRecords, 0, 0, garbled);
            dlg.Procedure().OnLinkMessage(reply.bytes[0], &reply);
        }
        EXPECT_EQ(Text(dlg, "id3047"), QString::fromUtf8("Datens\u00e4tze gest\u00f6rt empfangen"));
        EXPECT_EQ(dlg.findChild<QPushButton*>("id1132")->text(), "Beenden");
        Shoot(dlg, "V24AbortDlg-garbled");
        checked = true;
        dlg.findChild<QPushButton*>("id1132")->click();
    });
    dlg.exec();
    EXPECT_TRUE(checked);
    EXPECT_EQ(daten.Anzahl, 0);
}

// A serial device that is not there: the dialog says so and offers
// "Beenden" instead of showing "starte V24-Treiber" for ever.
TEST(V24AbortDlg, MissingSerialDeviceIsNamedInTheDialog) {
    Grundeinst settings;
    QtEventHost host;
    FakeDisplay display;
    // The last argument turns whatever port name it is given into a device path that does not
    // exist, so opening fails on any machine.
    platform::ExchangeConnection connection(
        host, settings, display, [](const std::string&) { return std::string("/dev/kein-geraet"); });
    GebDaten daten;
    ChargeDownload download(connection.Engine(), daten);
    connection.Engine().OperationStartFlag = 1;
    V24AbortDlg dlg(connection.Engine(), download);
    // The texts are copied out while the dialog is up and compared once it has ended.
    QString line1, button;
    QTimer::singleShot(100, &dlg, [&] {
        line1 = Text(dlg, "id3046");
        button = dlg.findChild<QPushButton*>("id1132")->text();
        Shoot(dlg, "V24AbortDlg-kein-Geraet");
        dlg.findChild<QPushButton*>("id1132")->click();
    });
    dlg.exec();
    EXPECT_EQ(line1, QString::fromUtf8(
                         "Die Schnittstelle zur TK-Anlage konnte nicht geöffnet werden (/dev/kein-geraet)."));
    EXPECT_EQ(button, "Beenden");
    EXPECT_EQ(download.Result(), OperationResult::LinkFailed);
}

// Closing the window without the button must also release the link, so only the last recorded call
// counts here.
TEST_F(V24AbortDlgOnADownload, ClosingTheWindowStopsTheLink) {
    engine.OperationStartFlag = 1;
    V24AbortDlg dlg(engine, download);
    QTimer::singleShot(50, &dlg, [&] { dlg.close(); });
    dlg.exec();
    EXPECT_FALSE(engine.LinkOpen());
    EXPECT_EQ(link.calls.back(), "Close");
}

TEST(FwzKzDlg, KeepsAtMostFourDigitsHidden) {
    Grundeinst settings;
    settings.FwzKz = "9999";
    FakeExchangeLink link;
    FakeDisplay display;
    ConnectionEngine engine(settings, link, display);
    FwzKzDlg dlg(engine, settings);
    EXPECT_EQ(settings.FwzKz, ""); // emptied at start
    auto* field = dlg.findChild<QLineEdit*>("id1130");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // The letter is refused, leaving 12345, and the fifth digit finds no room: 1234 remains.
    QTest::keyClicks(field, "12a345");
    EXPECT_EQ(field->text(), "1234");
    Shoot(dlg, "FwzKzDlg");
    QTimer::singleShot(0, &dlg, [&] { dlg.findChild<QPushButton*>("id1142")->click(); });
    EXPECT_EQ(dlg.exec(), 1);
    EXPECT_EQ(settings.FwzKz, "1234");

    // The second dialog empties the 1234 just stored when it is constructed, and cancelling does
    // not bring it back.
    FwzKzDlg cancelled(engine, settings);
    QTimer::singleShot(0, &cancelled, [&] { cancelled.findChild<QPushButton*>("id1132")->click(); });
    EXPECT_EQ(cancelled.exec(), 0);
    EXPECT_EQ(settings.FwzKz, "");
}

} // namespace
} // namespace kalvoran
