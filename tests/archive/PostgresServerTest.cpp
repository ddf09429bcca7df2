/*
 * Checks the private PostgreSQL server that other tests rely on. The first test notes a backend's
 * process id and the server's folder while the server lives, and looks for both after its
 * destructor has run. The second kills the server and expects a committed row to be there after a
 * new start.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "support/PostgresServer.h"

namespace kalvoran {
namespace {

// What the server tests stand on: a server of the test's own that takes SQL
// and leaves nothing behind.
TEST(PostgresServer, RunsPrivatelyAndLeavesNoProcessOrFolder) {
    std::string pid;
    std::string folder;
    {
        test::PostgresServer server;
        ASSERT_EQ(server.Error(), "");
        ASSERT_EQ(server.Sql("postgres", {"CREATE DATABASE probe"}), "");
        EXPECT_EQ(server.Rows("probe", "SELECT current_database(), current_setting('port')", 2),
                  std::vector<std::string>{"probe|" + std::to_string(server.Port())});
        const auto dir = server.Rows("postgres", "SELECT current_setting('data_directory')", 1);
        ASSERT_EQ(dir.size(), 1u);
        folder = dir[0].substr(0, dir[0].rfind("/data"));
        pid = server.Rows("postgres", "SELECT pg_backend_pid()", 1).at(0);
        ASSERT_NE(std::atoi(pid.c_str()), 0);
    }
    // Signal 0 sends nothing and merely asks whether the process exists.
    EXPECT_NE(::kill(std::atoi(pid.c_str()), 0), 0) << "a backend still runs";
    struct stat st;
    EXPECT_NE(::stat(folder.c_str(), &st), 0) << folder << " is still there";
}

TEST(PostgresServer, StartsAgainAfterAKill) {
    test::PostgresServer server;
    ASSERT_EQ(server.Error(), "");
    ASSERT_EQ(server.Sql("postgres", {"CREATE TABLE t (x INTEGER)", "INSERT INTO t VALUES (7)"}), "");
    server.Kill();
    // With the server gone, Rows must still return an entry, or at(0) would throw.
    EXPECT_NE(server.Rows("postgres", "SELECT x FROM t", 1).at(0), "7");
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(server.Rows("postgres", "SELECT x FROM t", 1), std::vector<std::string>{"7"});
}

} // namespace
} // namespace kalvoran
