/*
 * Shows the charge download's dialog and feeds it replies from inside its own event loop, with no
 * exchange behind it. A timer armed before exec runs the checks 50 ms later: the acceptance goes
 * through the engine, then the statistics and the records through the dialog's procedure, in that
 * order. The click at the end lets exec return, and the checked flag proves that the timer ran.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "data/GebDaten.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/ExchangeReplies.h"
#include "pbx/ops/ui/V24AbortDlg.h"

namespace kalvoran {
namespace {

using namespace test;

// Saves nothing when the variable is unset or empty. The folder has to exist, as saving does not
// create it.
void Screenshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

// "641 von 1000" beside the Part's "Datensatz Nr 641" once the statistics
// told the count; the Part's own line and bar stay as they are.
TEST(ProgressTotalDlg, TheDownloadShowsTheRecordAgainstTheExchangesTotal) {
    Grundeinst settings;
    settings.AnlSwVersion = '3';
    FakeExchangeLink link;
    FakeDisplay display;
    ConnectionEngine engine(settings, link, display);
    GebDaten daten;
    ChargeDownload download(engine, daten);
    engine.OperationStartFlag = 1;
    V24AbortDlg dlg(engine, download);
    QProgressBar* total = dlg.TotalBar();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->objectName(), "progressTotal");
    bool checked = false;
    QTimer::singleShot(50, &dlg, [&] {
        EXPECT_FALSE(total->isVisible()) << "nothing known before the statistics";
        const CtiMsg accept = Msg(0x18, 0, {0}, 0, 7);
        engine.HandleLinkMessage(engine.OpDlg(), 12, &accept);
        // The count comes low byte first: 0xE8, 0x03 is 0x03E8.
        CtiMsg stats = Msg(0xB8, 0x0F, {0xE8, 0x03, 0, 0, 0}); // 1000 records
        dlg.Procedure().OnLinkMessage(stats.bytes[0], &stats);
        // 80 replies of eight records cover the numbers 0 to 639, so the dialog now stands at the
        // 641st record and the packet bar at 80.
        for (std::uint16_t first = 0; first < 640; first += 8) {
            CtiMsg reply = ChargeReply(0, first, first, 8);
            dlg.Procedure().OnLinkMessage(reply.bytes[0], &reply);
        }
        QApplication::processEvents();
        EXPECT_EQ(dlg.findChild<QLabel*>("id3046")->text(), "Lese   Anlage; Datensatz Nr 641");
        EXPECT_TRUE(total->isVisible());
        EXPECT_EQ(total->text(), "641 von 1000");
        EXPECT_EQ(total->maximum(), 1000);
        EXPECT_EQ(dlg.findChild<QProgressBar*>("id1170")->value(), 80) << "the Part's bar, one step a packet";
        Screenshot(&dlg, "V24AbortDlg-von.png");
        checked = true;
        dlg.findChild<QPushButton*>("id1132")->click();
    });
    dlg.exec();
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace kalvoran
