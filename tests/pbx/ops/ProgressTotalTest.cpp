/*
 * Checks the count shown while records are fetched, first as text and then through whole charge
 * and call downloads, whose totals FakeView writes down as "done/total". A download reports the
 * number of the first record it asks for, and "-" appears where the total is unknown. Totals come
 * from the statistics reply or from ExpectTotals, which the tests call before connecting.
 */
#include "pbx/ops/ProgressTotal.h"

#include <gtest/gtest.h>

#include "ExchangeReplies.h"
#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"

namespace kalvoran {
namespace {

using namespace test;
using Totals = std::vector<std::string>;

TEST(ProgressTotal, RecordNumberAgainstTheTotal) {
    // The index counts from 0, so 640 is record 641.
    EXPECT_EQ(ProgressOfTotalText(RecordNumberOfTotal(640, 1000), 1000), "641 von 1000");
    EXPECT_EQ(RecordNumberOfTotal(0, 20), 1);
    EXPECT_EQ(RecordNumberOfTotal(20, 20), 20) << "the request the end answers stands for the last record";
}

// The charge download asks A's statistics itself; B's count comes from the
// statistics asked before it (the collection), or stays unknown.
TEST(ProgressTotal, ChargeDownloadShowsEachExchangesTotalWhereKnown) {
    for (bool bKnown : {false, true}) {
        OpsHarness h;
        h.settings.AnlSwVersion = '3';
        h.settings.AnlVernetzt = 1;
        GebDaten daten;
        ChargeDownload op{h.engine, daten};
        if (bKnown)
            op.ExpectTotals({std::nullopt, 10});
        h.OpenAndConnect(op);
        h.link.Take();
        // A's total is 20, low byte first; B's comes from ExpectTotals alone.
        h.Deliver(Msg(cti::kRecordReply, 0x0F, {20, 0, 0, 0, 0}));
        ServeRecords(h, true, 20, 10, 8);
        ASSERT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
        // A's last packet of 4 ends it: "20 von 20" is what was read.
        const Totals b = bKnown ? Totals{"1/10", "9/10", "10/10"} : Totals{"-", "-", "-"};
        // Packets of 8 start at the indexes 0, 8 and 16, shown as 1, 9 and 17; the last request
        // stays at 20.
        Totals expected{"1/20", "9/20", "17/20", "20/20"};
        expected.insert(expected.end(), b.begin(), b.end());
        EXPECT_EQ(h.view.totals, expected) << bKnown;
    }
}

TEST(ProgressTotal, CallDownloadShowsTotalsOnlyWhenGiven) {
    for (bool given : {false, true}) {
        OpsHarness h;
        AnrDaten daten;
        CallDownload op{h.engine, daten};
        if (given)
            op.ExpectTotals({14, std::nullopt});
        h.OpenAndConnect(op);
        ServeRecords(h, false, 14, 0, 10);
        ASSERT_EQ(op.Detail(), CallDownload::Outcome::Complete);
        // Packets of 10 start at 0 and 10, shown as 1 and 11.
        const Totals expected = given ? Totals{"1/14", "11/14", "14/14"} : Totals{"-", "-", "-"};
        EXPECT_EQ(h.view.totals, expected) << given;
    }
}

} // namespace
} // namespace kalvoran
