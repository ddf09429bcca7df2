#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kalvoran::test {

// A private PostgreSQL server for one test: initdb into a temporary folder,
// started with pg_ctl on a socket folder of its own and a free loopback
// port. PostgreSQL refuses to run as root, so under root the server runs as
// "nobody" on a folder that user owns.
//
// Local connections and TCP connections are trusted, except for members of
// the role "passwort" (CreatePasswordRole), which must give their password
// over TCP. A guardian process removes server and folder when this object
// is destroyed or the test process dies in any way, so an aborted test
// leaves no server running.
//
// Every call of the ODBC layer needs OdbcTestEnvironment's driver list, which
// the constructor sets up.
class PostgresServer {
public:
    // `durable`: fsync as a production server has it (benchmarks); tests
    // run without, which a kill of the server does not notice.
    explicit PostgresServer(bool durable = false);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Why the server is not running; empty when it is. A test asserts on it,
    // so a machine without the server binaries fails with this reason.
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }

    // "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=N;Database=…;UID=…".
    std::string Connection(const std::string& database, const std::string& user = "postgres") const;

    // Statements as the superuser on `database`, each committed on its own;
    // empty, or the first failure's message.
    std::string Sql(const std::string& database, const std::vector<std::string>& statements);
    // The rows of a query as the superuser, columns joined by "|"; a failure
    // as one row "<Fehler: …>".
    std::vector<std::string> Rows(const std::string& database, const std::string& query, std::size_t columns);

    // A login role that needs its password over TCP.
    std::string CreatePasswordRole(const std::string& name, const std::string& password);

    // The server and its backends killed at once (SIGKILL), as a crash.
    void Kill();
    // Starts it again on the same folder and port (after Kill: with crash
    // recovery). False with Error() set when it does not come up.
    bool Start();

private:
    bool RunAsServerUser(const std::vector<std::string>& args, const std::string& what);
    void StartGuardian();

    std::string error_;
    std::string bin_;
    std::string dir_;
    int port_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool running_ = false;
    bool durable_ = false;
    int guardianPipe_ = -1;
    pid_t guardian_ = -1;
};

} // namespace kalvoran::test
