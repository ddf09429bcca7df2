#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ExchangeReplies.h"
#include "OpsHarness.h"
#include "base/AtomicFile.h"
#include "data/AnrDaten.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "pbx/ops/Collection.h"
#include "pbx/ops/OpTexts.h"
#include "support/FailingWriter.h"
#include "support/TempDir.h"

// The collection's rule on the engine, in virtual time, against a scripted
// exchange pair: what is requested, what is saved, what is deleted.
namespace kalvoran {
namespace {

using test::OpsHarness;

// An exchange pair that answers the harness's link as pbxsim would: records
// from serial 0 on A and 10000 on B, the statistics, and the deletions.
struct Pair {
    std::vector<int> held[2];
    bool statistics = true;
    // Charges(index)@station -> how many records the reply carries (default: all up to eight).
    std::function<int(int station, int index, int n, int asked)> reply;
    // Called at each statistics query of A (1, 2, ...): the exchange may take a record.
    std::function<void(Pair&, int query)> onStatistics;
    enum class Delete { Answer, Refuse, Silent };
    Delete deletes[2] = {Delete::Answer, Delete::Answer};
    // Added to A just before it deletes (a call charged in the last moment).
    int lateRecordsA = 0;
    int statisticsQueries = 0;
    std::map<std::string, int> asked;
    std::vector<std::string> requests;

    void Grow(int station) {
        const int base = station ? 10000 : 0;
        held[station].push_back(base + static_cast<int>(held[station].size()));
    }

    // Answers what is on the link; false when nothing was answered.
    bool Serve(OpsHarness& h) {
        bool answered = false;
        for (const std::string& c : h.link.Take()) {
            requests.push_back(c);
            const int station = c.back() == '1' ? 1 : 0;
            if (c.rfind("Statistics@", 0) == 0) {
                if (station == 0 && onStatistics)
                    onStatistics(*this, ++statisticsQueries);
                if (!statistics)
                    continue;
                const auto n = static_cast<std::uint16_t>(held[station].size());
                h.Deliver(test::Msg(
                    0xB8, 0x0F, {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0, 0},
                    static_cast<std::uint8_t>(station)));
            } else if (c.rfind("Charges(", 0) == 0) {
                const int index = std::stoi(c.substr(8));
                const int all = std::max(0, std::min(8, static_cast<int>(held[station].size()) - index));
                const int times = ++asked[c];
                const int n = reply ? reply(station, index, all, times) : all;
                std::vector<test::Bytes> records;
                for (int i = 0; i < n; ++i)
                    records.push_back(test::G3Record(held[station][static_cast<std::size_t>(index + i)]));
                h.Deliver(test::RecordsReply(cti::kChargeRecords, static_cast<std::uint8_t>(station),
                                             static_cast<std::uint16_t>(index), records));
            } else if (c.rfind("DeleteCharges@", 0) == 0) {
                if (station == 0)
                    for (int i = 0; i < lateRecordsA; ++i)
                        Grow(0);
                if (deletes[station] == Delete::Silent)
                    continue;
                if (deletes[station] == Delete::Refuse) {
                    h.Deliver(test::Msg(0x1C, 0x0B, {}, static_cast<std::uint8_t>(station)));
                } else {
                    const auto n = static_cast<std::uint16_t>(held[station].size());
                    held[station].clear();
                    h.Deliver(test::Msg(0xBB, 0x0B,
                                        {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)},
                                        static_cast<std::uint8_t>(station)));
                }
            } else {
                continue;
            }
            answered = true;
        }
        return answered;
    }
    int Requests(const std::string& prefix) const {
        int n = 0;
        for (const auto& r : requests)
            n += r.rfind(prefix, 0) == 0;
        return n;
    }
};

// A writer that writes what it is given with its last byte changed, as a
// failing disk would: the file is there, but it is not what was read.
class DamagingWriter final : public FileWriter {
public:
    bool Write(const std::string& path, std::string_view bytes, WriteFailure* failure) override {
        return PlatformFileWriter().Write(path, Damaged(bytes), failure);
    }
    Creation CreateNew(const std::string& path, std::string_view bytes, WriteFailure* failure) override {
        return PlatformFileWriter().CreateNew(path, Damaged(bytes), failure);
    }
    bool MakeDirectories(const std::string& path, std::string* reason) override {
        return PlatformFileWriter().MakeDirectories(path, reason);
    }

private:
    static std::string Damaged(std::string_view bytes) {
        std::string damaged(bytes);
        if (!damaged.empty())
            damaged.back() = static_cast<char>(damaged.back() ^ 0x5A);
        return damaged;
    }
};

// The host: every operation in the harness's dialog, served by the pair
// until it ends (time moves on only while the exchange is silent); the save
// into a file of the test's folder, never replacing one.
class Host final : public CollectionHost {
public:
    Host(OpsHarness& h, Pair& pair, std::string file) : h_(h), pair_(pair), file_(std::move(file)) {}

    void Run(Operation& op) override {
        h_.view.button = "Abbrechen";
        h_.Open(op);
        h_.Accept();
        for (int round = 0; round < 10000 && !h_.dialog->Ended() && h_.view.button != optext::kFinish;
             ++round)
            if (!pair_.Serve(h_))
                h_.timers.Advance(500);
        if (!h_.dialog->Ended())
            h_.dialog->OnButton();
        if (!h_.dialog->Ended())
            h_.dialog->OnClose();
        h_.link.Take();
    }
    std::string Save(bool charges, std::string& failure) override {
        ++saves;
        if (!ReadWholeFileBytes(file_).has_value() && charges &&
            WriteFileAtomic(file_, GebDateiBytes({geb.Satz.data(), geb.Anzahl}), &failure))
            return file_;
        if (failure.empty())
            failure = "nicht gespeichert";
        return {};
    }
    void Tell(const std::string& text, bool error) override { (error ? errors : infoLines).push_back(text); }
    void Verified(const std::string&, std::span<const GebSatz> charges, std::span<const AnrSatz>) override {
        verified.push_back({pair_.requests.size(), charges.size()});
    }

    std::string Errors() const {
        std::string all;
        for (const auto& e : errors)
            all += e + "\n";
        return all;
    }
    // The containers of the program the collection runs in.
    GebDaten geb;
    AnrDaten anr;
    int saves = 0;
    std::vector<std::string> errors, infoLines;
    // Each copy of the verified records: the requests sent before it, and how many it held.
    struct Copy {
        std::size_t requestsBefore, records;
    };
    std::vector<Copy> verified;

private:
    OpsHarness& h_;
    Pair& pair_;
    std::string file_;
};

class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.settings.AnlSwVersion = '3';
        h.settings.AnlVernetzt = 1;
        for (int i = 0; i < 40; ++i)
            pair.Grow(0);
        for (int i = 0; i < 3; ++i)
            pair.Grow(1);
    }

    Collection::Outcome Collect(CollectionOptions options = {}) {
        Collection c(h.engine, host, host.geb, host.anr, Collection::Records::Charges, options);
        return c.Run();
    }
    // The amounts in the saved file's records, which are the exchange's serials.
    std::size_t SavedRecords() const {
        const auto bytes = ReadWholeFileBytes(file);
        return bytes ? (bytes->size() - 22) / 30 : 0;
    }

    OpsHarness h;
    Pair pair;
    test::TempDir dir;
    std::string file = dir.File("g.Gds");
    Host host{h, pair, file};
};

TEST_F(CollectionTest, CountsSavesVerifiesCountsAgainThenDeletesBothExchanges) {
    EXPECT_EQ(Collect(), Collection::Outcome::Deleted) << host.Errors();
    EXPECT_EQ(SavedRecords(), 43u);
    // The statistics of both exchanges before the download (which asks A's
    // for itself) and again right before the delete requests.
    std::vector<std::string> order;
    for (const auto& r : pair.requests)
        if (r.rfind("Statistics", 0) == 0 || r.rfind("Delete", 0) == 0 || r == "Charges(0)@0")
            order.push_back(r);
    EXPECT_EQ(order, (std::vector<std::string>{"Statistics@0", "Statistics@1", "Statistics@0", "Charges(0)@0",
                                               "Charges(0)@0", "Statistics@0", "Statistics@1",
                                               "DeleteCharges@0", "DeleteCharges@1"}));
    // Read twice by default: every packet, and each exchange's end, twice.
    EXPECT_EQ(pair.asked["Charges(0)@0"], 2);
    EXPECT_EQ(pair.asked["Charges(40)@0"], 2);
    EXPECT_EQ(host.infoLines.back(), "Gel\xF6scht in der TK-Anlage: 43 Geb\xFChrendatens\xE4tze");
    EXPECT_TRUE(pair.held[0].empty() && pair.held[1].empty());
    EXPECT_EQ(h.settings.DoppeltLesen, 0u) << "the plain download keeps its setting";
}

// Every way the records read, or the file saved, can fall short of what the
// exchange holds: nothing is deleted, and the message says why.
TEST_F(CollectionTest, NothingIsDeletedUnlessEveryRecordIsReadAndSaved) {
    struct Case {
        const char* name;
        std::function<void(Pair&)> fault;
        bool damagedSave;
        bool failingSave;
        Collection::Outcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a short reply",
         [](Pair& p) { p.reply = [](int s, int i, int n, int) { return s == 0 && i == 8 ? 7 : n; }; }, false,
         false, Collection::Outcome::Incomplete,
         "Unvollst\xE4ndig gelesen: A 15 von 40 Geb\xFChrendatens\xE4tzen. In der TK-Anlage wurde nichts "
         "gel\xF6scht."},
        {"an empty reply in the middle",
         [](Pair& p) { p.reply = [](int s, int i, int n, int) { return s == 0 && i == 8 ? 0 : n; }; }, false,
         false, Collection::Outcome::Incomplete, "Unvollst\xE4ndig gelesen: A 8 von 40"},
        {"every repeat of a read empty",
         [](Pair& p) {
             p.reply = [](int s, int i, int n, int asked) { return s == 0 && i == 0 && asked > 1 ? 0 : n; };
         },
         false, false, Collection::Outcome::Incomplete, "Unvollst\xE4ndig gelesen: A 0 von 40"},
        {"no statistics", [](Pair& p) { p.statistics = false; }, false, false,
         Collection::Outcome::NoStatistics, "beantwortet die Satzstatistik nicht"},
        {"a damaged save", [](Pair&) {}, true, false, Collection::Outcome::NotSaved, "weicht"},
        {"a failed save", [](Pair&) {}, false, true, Collection::Outcome::NotSaved, "Kein Platz"},
    };
    for (const Case& c : cases) {
        OpsHarness hc;
        hc.settings.AnlSwVersion = '3';
        hc.settings.AnlVernetzt = 1;
        Pair p;
        for (int i = 0; i < 40; ++i)
            p.Grow(0);
        for (int i = 0; i < 3; ++i)
            p.Grow(1);
        c.fault(p);
        test::TempDir d;
        Host hostc(hc, p, d.File("g.Gds"));
        DamagingWriter damaging;
        std::unique_ptr<ScopedFileWriter> damage;
        if (c.damagedSave)
            damage = std::make_unique<ScopedFileWriter>(damaging);
        std::unique_ptr<test::FailingWriter> failing;
        if (c.failingSave)
            failing = std::make_unique<test::FailingWriter>();
        Collection collection(hc.engine, hostc, hostc.geb, hostc.anr, Collection::Records::Charges, {});
        EXPECT_EQ(collection.Run(), c.outcome) << c.name << "\n" << hostc.Errors();
        EXPECT_EQ(p.Requests("Delete"), 0) << c.name;
        EXPECT_NE(hostc.Errors().find(c.message), std::string::npos) << c.name << "\n" << hostc.Errors();
        EXPECT_NE(hostc.Errors().find("In der TK-Anlage wurde nichts gel\xF6scht."), std::string::npos)
            << c.name;
    }
}

// Two reads of one packet that differ in their number of records are a
// difference like any other: the third read decides.
TEST_F(CollectionTest, AnEmptySecondReadIsOutvotedByTheThird) {
    pair.reply = [](int s, int i, int n, int asked) { return s == 0 && i == 16 && asked == 2 ? 0 : n; };
    EXPECT_EQ(Collect(), Collection::Outcome::Deleted) << host.Errors();
    EXPECT_EQ(pair.asked["Charges(16)@0"], 3);
    EXPECT_EQ(SavedRecords(), 43u);
}

// A call charged between the download and the delete: read again, and the
// file of the first reading is replaced by the fuller one; without retries
// left, nothing is deleted.
TEST_F(CollectionTest, ARecordArrivingBeforeTheDeleteIsReadAgainNotLost) {
    pair.onStatistics = [](Pair& p, int query) {
        if (query == 3) // the one before the delete
            p.Grow(0);
    };
    EXPECT_EQ(Collect(), Collection::Outcome::Deleted) << host.Errors();
    EXPECT_EQ(pair.asked["Charges(0)@0"], 4) << "downloaded twice, each read twice";
    EXPECT_EQ(SavedRecords(), 44u);
    EXPECT_EQ(host.saves, 1) << "the second reading replaces the collection's own file";
    EXPECT_NE(
        host.Errors().find("Seit dem Lesen sind neue Datens\xE4tze dazugekommen; es wird erneut gelesen"),
        std::string::npos);

    OpsHarness h2;
    h2.settings.AnlSwVersion = '3';
    Pair growing;
    for (int i = 0; i < 10; ++i)
        growing.Grow(0);
    growing.onStatistics = [](Pair& p, int query) {
        if (query % 3 == 0)
            p.Grow(0);
    };
    test::TempDir d;
    Host host2(h2, growing, d.File("g.Gds"));
    CollectionOptions options;
    options.retries = 1;
    Collection c(h2.engine, host2, host2.geb, host2.anr, Collection::Records::Charges, options);
    EXPECT_EQ(c.Run(), Collection::Outcome::Incomplete);
    EXPECT_EQ(growing.Requests("Delete"), 0);
    EXPECT_EQ(growing.Requests("Charges(0)"), 4);
}

// The archive's copy may wait long for a lock: nothing of it lies between the
// last statistics and the delete, and after a reading again the last copy
// holds the fuller set.
TEST_F(CollectionTest, TheCopyOfTheVerifiedRecordsIsMadeBeforeTheLastStatistics) {
    pair.onStatistics = [](Pair& p, int query) {
        if (query == 3)
            p.Grow(0);
    };
    EXPECT_EQ(Collect(), Collection::Outcome::Deleted) << host.Errors();
    ASSERT_FALSE(host.verified.empty());
    EXPECT_EQ(host.verified.back().records, 44u);
    std::vector<std::string> after;
    for (std::size_t i = host.verified.back().requestsBefore; i < pair.requests.size(); ++i)
        if (pair.requests[i].rfind("Statistics", 0) == 0 || pair.requests[i].rfind("Delete", 0) == 0 ||
            pair.requests[i].rfind("Charges", 0) == 0)
            after.push_back(pair.requests[i]);
    EXPECT_EQ(after, (std::vector<std::string>{"Statistics@0", "Statistics@1", "DeleteCharges@0",
                                               "DeleteCharges@1"}));
}

// A reading again that no longer holds every record of the first (someone
// else deleted in between) must not replace the file that holds them.
TEST_F(CollectionTest, TheFileOfTheFirstReadingIsKeptWhenRecordsVanished) {
    pair.onStatistics = [](Pair& p, int query) {
        if (query == 3) {
            p.held[0].erase(p.held[0].begin());
            p.Grow(0);
            p.Grow(0);
        }
    };
    EXPECT_EQ(Collect(), Collection::Outcome::NotSaved) << host.Errors();
    EXPECT_EQ(SavedRecords(), 43u);
    EXPECT_EQ(pair.Requests("Delete"), 0);
    EXPECT_NE(host.Errors().find("nicht mehr alle zuvor gelesenen"), std::string::npos) << host.Errors();
}

// What each exchange answered to its delete request, said per exchange.
TEST_F(CollectionTest, EachExchangesDeleteAnswerIsReported) {
    struct Case {
        Pair::Delete a, b;
        int late;
        bool networked;
        Collection::Outcome outcome;
        std::string message;
    };
    const std::vector<Case> cases = {
        {Pair::Delete::Answer, Pair::Delete::Refuse, 0, true, Collection::Outcome::PartlyDeleted,
         "In der TK-Anlage A wurden die Geb\xFChrendatens\xE4tze gel\xF6scht, in der TK-Anlage B nicht (sie "
         "hat das "
         "L\xF6schen abgelehnt). Gesichert sind sie in "},
        {Pair::Delete::Answer, Pair::Delete::Silent, 0, true, Collection::Outcome::PartlyDeleted,
         "in der TK-Anlage B nicht (keine Antwort)"},
        {Pair::Delete::Refuse, Pair::Delete::Answer, 0, true, Collection::Outcome::PartlyDeleted,
         "In der TK-Anlage B wurden die Geb\xFChrendatens\xE4tze gel\xF6scht, in der TK-Anlage A nicht"},
        {Pair::Delete::Refuse, Pair::Delete::Refuse, 0, true, Collection::Outcome::NotDeleted,
         "aber in der TK-Anlage nicht gel\xF6scht"},
        {Pair::Delete::Answer, Pair::Delete::Answer, 2, true, Collection::Outcome::CountDiffers,
         "Die TK-Anlage A hat 42 Datens\xE4tze gel\xF6scht, gesichert sind 40."},
        {Pair::Delete::Answer, Pair::Delete::Answer, 1, false, Collection::Outcome::CountDiffers,
         "Die TK-Anlage hat 41 Datens\xE4tze gel\xF6scht, gesichert sind 40."},
    };
    for (const Case& c : cases) {
        OpsHarness hc;
        hc.settings.AnlSwVersion = '3';
        hc.settings.AnlVernetzt = c.networked;
        Pair p;
        for (int i = 0; i < 40; ++i)
            p.Grow(0);
        for (int i = 0; c.networked && i < 3; ++i)
            p.Grow(1);
        p.deletes[0] = c.a;
        p.deletes[1] = c.b;
        p.lateRecordsA = c.late;
        test::TempDir d;
        Host hostc(hc, p, d.File("g.Gds"));
        Collection collection(hc.engine, hostc, hostc.geb, hostc.anr, Collection::Records::Charges, {});
        EXPECT_EQ(collection.Run(), c.outcome) << c.message << "\n" << hostc.Errors();
        EXPECT_NE(hostc.Errors().find(c.message), std::string::npos) << hostc.Errors();
        EXPECT_NE(hostc.Errors().find(d.File("g.Gds")), std::string::npos) << "the saved file named";
    }
}

// Without the count check an exchange without statistics is collected as
// before: read after the statistics' three seconds, saved, deleted.
TEST_F(CollectionTest, WithoutTheCountCheckAnExchangeWithoutStatisticsIsCollected) {
    pair.statistics = false;
    CollectionOptions options;
    options.countCheck = false;
    options.doubleRead = false;
    EXPECT_EQ(Collect(options), Collection::Outcome::Deleted) << host.Errors();
    EXPECT_EQ(SavedRecords(), 43u);
    EXPECT_EQ(pair.asked["Charges(0)@0"], 1);
    EXPECT_EQ(pair.Requests("Statistics"), 1) << "only the download's own";
}

} // namespace
} // namespace kalvoran
