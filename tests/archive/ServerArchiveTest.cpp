/*
 * Tests how an import into a PostgreSQL archive behaves when another writer wins.
 * ConflictingSystem sits between the Archive and the real driver manager: its connections pass
 * calls on, count the transactions begun and make an insert fail with a chosen SQLSTATE. The
 * Archive thus meets a conflict at a known point without a second writer. The test runs one import
 * per table row and compares the result, the number of transactions and the rows left on the
 * server.
 */
#include "archive/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DataFileFixtures.h"
#include "support/PostgresServer.h"

namespace kalvoran {
namespace {

using test::Charge;

// The platform's driver manager on the real server, except that in the
// first `conflicts` transactions the first insert fails with `sqlState`, as
// the server reports a writer that lost against another.
class ConflictingSystem final : public DbSystem {
public:
    ConflictingSystem(int conflicts, std::string sqlState)
        : conflicts_(conflicts), sqlState_(std::move(sqlState)) {}
    bool InstalledDrivers(std::vector<std::string>* t) override {
        return PlatformDbSystem().InstalledDrivers(t);
    }
    bool CreateDataSource(const std::string& t, const std::string& a) override {
        return PlatformDbSystem().CreateDataSource(t, a);
    }
    std::unique_ptr<DbConnection> Connect(const std::string& v, DbFehler* f) override {
        auto echt = PlatformDbSystem().Connect(v, f);
        // A failed connect stays null, with the real driver's error in f. A good one keeps a
        // reference to this system, which must therefore outlive the archive that uses it.
        return echt ? std::make_unique<Connection>(std::move(echt), *this) : nullptr;
    }
    // Counts the transactions begun on the connections of this system; the test sets it back to
    // zero before the import.
    int transactions = 0;

private:
    class Connection final : public DbConnection {
    public:
        Connection(std::unique_ptr<DbConnection> echt, ConflictingSystem& k)
            : real_(std::move(echt)), k_(k) {}
        bool Execute(const std::string& s, DbFehler* f) override { return real_->Execute(s, f); }
        bool PrepareInsert(const std::string& s, const std::vector<DbParameter>& p, DbFehler* f) override {
            // The row count starts anew with each prepared insert, so a retry that prepares again
            // meets the injected failure at its first row.
            zeile_ = 0;
            return real_->PrepareInsert(s, p, f);
        }
        bool ZeileEinfuegen(const std::vector<DbValue>& w, DbFehler* f) override {
            // BeginTransaction has already counted the current transaction, so with conflicts_ at
            // 2 the transactions 1 and 2 fail and 3 goes through. The failing row is not passed to
            // the real connection.
            if (++zeile_ == 1 && k_.transactions <= k_.conflicts_) {
                *f = {-1, "SQLExecute", k_.sqlState_, "ERROR: could not serialize access"};
                return false;
            }
            return real_->ZeileEinfuegen(w, f);
        }
        bool Query(const std::string& s, const std::vector<std::size_t>& p, DbFehler* f) override {
            return real_->Query(s, p, f);
        }
        bool QueryWith(const std::string& s, const std::vector<DbParameter>& p, const std::vector<DbValue>& w,
                       const std::vector<std::size_t>& b, DbFehler* f) override {
            return real_->QueryWith(s, p, w, b, f);
        }
        long long ChangedRows() override { return real_->ChangedRows(); }
        std::string DbmsName() override { return real_->DbmsName(); }
        DbFetch Fetch(std::vector<std::string>& s, DbFehler* f) override { return real_->Fetch(s, f); }
        bool BeginTransaction() override {
            ++k_.transactions;
            return real_->BeginTransaction();
        }
        bool Commit(DbFehler* f) override { return real_->Commit(f); }
        void Rollback() override { real_->Rollback(); }

    private:
        std::unique_ptr<DbConnection> real_;
        ConflictingSystem& k_;
        int zeile_ = 0;
    };
    int conflicts_;
    std::string sqlState_;
};

// The first two are equal on purpose: both must be stored, which makes 3 rows.
const std::vector<GebSatz> kThree = {
    Charge(0x21, 26, 3, 1, 9, 0, 1210, 60, "0301234"),
    Charge(0x21, 26, 3, 1, 9, 0, 1210, 60, "0301234"),
    Charge(0x22, 26, 3, 2, 9, 0, 2420, 120, "0301234"),
};

// A file's import that loses against another writer is tried again, at most
// five times, and only for a conflict: every other failure is final at once.
TEST(ServerArchive, AnImportThatLosesAgainstAnotherWriterIsTriedAgainAtMostFiveTimes) {
    test::PostgresServer server;
    ASSERT_EQ(server.Error(), "");
    ASSERT_EQ(server.Sql("postgres", {"CREATE DATABASE archiv"}), "");
    ArchiveTarget t;
    t.connection = server.Connection("archiv");
    t.description = "archiv";
    t.dialect = &PostgresDialect();
    t.standort = "Zentrale";
    {
        // This first opening creates the tables, so the DELETE at the start of each case finds
        // charges.
        std::string m;
        ASSERT_TRUE(Archive::Open(PlatformDbSystem(), t, Archive::Mode::Write, &m)) << m;
    }
    // One attempt and five retries make six transactions: after five conflicts the sixth succeeds,
    // while a sixth conflict uses up the last try. 22003 is no conflict, so that import ends after
    // one.
    const struct {
        const char* name;
        int conflicts;
        const char* sqlState;
        bool ok;
        int transactions;
    } faelle[] = {
        {"serialization failure twice", 2, "40001", true, 3},
        {"deadlock five times", 5, "40P01", true, 6},
        {"deadlock six times", 6, "40P01", false, 6},
        {"a fault of the data", 1, "22003", false, 1},
    };
    for (const auto& f : faelle) {
        ASSERT_EQ(server.Sql("archiv", {"DELETE FROM charges"}), "");
        ConflictingSystem system(f.conflicts, f.sqlState);
        std::string m;
        auto a = Archive::Open(system, t, Archive::Mode::Write, &m);
        ASSERT_TRUE(a) << m;
        // Transactions begun while opening would use up conflicts and spoil the count, so counting
        // starts here.
        system.transactions = 0;
        ArchiveCounts c;
        EXPECT_EQ(a->ImportCharges(kThree, Station::A, "a.Gds", &c, &m), f.ok) << f.name << ": " << m;
        EXPECT_EQ(system.transactions, f.transactions) << f.name;
        // Each attempt rolled back whole: the last one alone counts.
        EXPECT_EQ(server.Rows("archiv", "SELECT COUNT(*) FROM charges", 1),
                  std::vector<std::string>{f.ok ? "3" : "0"})
            << f.name;
        if (f.ok)
            EXPECT_EQ(c.neu, 3u) << f.name;
        else
            EXPECT_NE(m.find("SQLSTATE " + std::string(f.sqlState)), std::string::npos)
                << f.name << ": " << m;
    }
}

} // namespace
} // namespace kalvoran
