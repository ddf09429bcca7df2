/*
 * Creates, runs and disposes of a throwaway PostgreSQL server. The constructor checks the drivers
 * and binaries, picks the server's user, makes the folder, starts the guardian, runs initdb,
 * writes the access rules and calls Start; the first step that fails leaves its reason in error_
 * and ends the sequence. Programs of the server run through RunAsServerUser, which drops root in
 * the child process. Sql and Rows open a fresh ODBC connection for each call, so they keep working
 * after Kill followed by Start.
 */
#include "PostgresServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Datenbank.h"
#include "support/OdbcTestEnvironment.h"

namespace kalvoran::test {

namespace {

std::string ServerBinaries() {
    // The newest installed major version.
    std::string bin;
    glob_t g{};
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0) {
        // glob returns its matches sorted by name, so the last one wins: with 15 and 16 installed,
        // bin ends as "/usr/lib/postgresql/16/bin".
        for (std::size_t i = 0; i < g.gl_pathc; ++i) {
            const std::string p = g.gl_pathv[i];
            bin = p.substr(0, p.size() - std::strlen("/initdb"));
        }
    }
    globfree(&g);
    return bin;
}

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back.
// Closing the socket gives the port up again, so the result is a proposal and not a reservation; 0
// means none was found.
int FreeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// A file that does not exist reads as an empty string, which Kill and Start rely on.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

PostgresServer::PostgresServer(bool durable) : durable_(durable) {
    if (OdbcTestEnvironment().empty()) {
        error_ = "Der SQLite3-ODBC-Treiber fehlt (Paket libsqliteodbc).";
        return;
    }
    glob_t g{};
    const bool treiber = glob("/usr/lib/*/odbc/psqlodbcw.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    if (!treiber) {
        error_ = "Der PostgreSQL-ODBC-Treiber psqlodbcw.so fehlt (Paket odbc-postgresql).";
        return;
    }
    bin_ = ServerBinaries();
    if (bin_.empty()) {
        error_ = "Der PostgreSQL-Server fehlt: kein /usr/lib/postgresql/*/bin/initdb (Paket postgresql).";
        return;
    }
    uid_ = ::geteuid();
    gid_ = ::getegid();
    // Only root needs another account; any other user runs the server under their own ids, and the
    // chown calls below then change nothing.
    if (uid_ == 0) {
        const passwd* pw = ::getpwnam("nobody");
        if (!pw) {
            error_ = "Als root braucht der Testserver den Benutzer \"nobody\".";
            return;
        }
        uid_ = pw->pw_uid;
        gid_ = pw->pw_gid;
    }
    char vorlage[] = "/tmp/kalvoran-pg-XXXXXX";
    if (!::mkdtemp(vorlage)) {
        error_ = std::string("Kein temporärer Ordner: ") + std::strerror(errno);
        return;
    }
    dir_ = vorlage;
    // Started as soon as dir_ is set and before anything else is put into the folder, so it is
    // also cleaned up when a later step fails.
    StartGuardian();
    if (::chown(dir_.c_str(), uid_, gid_) != 0 || ::chmod(dir_.c_str(), 0700) != 0) {
        error_ = "Der Ordner " + dir_ + " kann dem Serverbenutzer nicht übergeben werden.";
        return;
    }
    ::mkdir((dir_ + "/sock").c_str(), 0700);
    if (::chown((dir_ + "/sock").c_str(), uid_, gid_) != 0) {
        error_ = "Der Socketordner kann dem Serverbenutzer nicht übergeben werden.";
        return;
    }
    if (!RunAsServerUser({bin_ + "/initdb", "-D", dir_ + "/data", "-U", "postgres", "-E", "UTF8",
                          "--locale=C", "-A", "trust", "--no-sync"},
                         "initdb"))
        return;
    // Members of "passwort" give their password over TCP; everyone else is
    // trusted, so the tests need no secret of their own.
    {
        // PostgreSQL uses the first line that matches, so the rule for members of passwort has to
        // stand before the general trust line; the other way round no password would be asked for.
        // The inner block closes the file before the server starts and reads it.
        std::ofstream hba(dir_ + "/data/pg_hba.conf", std::ios::trunc);
        hba << "local all all trust\n"
               "host all +passwort 127.0.0.1/32 scram-sha-256\n"
               "host all all 127.0.0.1/32 trust\n";
    }
    if (!Start())
        return;
    // NOLOGIN makes this a pure group: it exists to be matched by "+passwort" in pg_hba.conf, and
    // CreatePasswordRole puts its logins into it.
    const std::string m = Sql("postgres", {"CREATE ROLE passwort NOLOGIN"});
    if (!m.empty())
        error_ = "Die Rolle passwort: " + m;
}

// The order matters: the pipe must be closed before waitpid, since the guardian leaves its read
// loop only at the end of the pipe and waiting first would block forever. Once the wait is over,
// the guardian has finished its clean-up. An immediate stop skips the shutdown checkpoint, which
// data about to be deleted does not need.
PostgresServer::~PostgresServer() {
    if (running_)
        RunAsServerUser({bin_ + "/pg_ctl", "stop", "-D", dir_ + "/data", "-m", "immediate", "-w"},
                        "pg_ctl stop");
    if (guardianPipe_ >= 0)
        ::close(guardianPipe_);
    if (guardian_ > 0) {
        int status = 0;
        while (::waitpid(guardian_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void PostgresServer::StartGuardian() {
    int p[2];
    // O_CLOEXEC keeps the write end out of the guardian's shell and of every program started
    // later. A server that inherited it would hold the pipe open, and the guardian would not
    // notice the test's death.
    if (::pipe2(p, O_CLOEXEC) != 0)
        return;
    // Waits for the end of the pipe, which comes when this object is
    // destroyed or the process ends however it ends, then kills the server's
    // whole process group (pg_ctl makes the postmaster a session leader) and
    // removes the folder.
    const std::string script =
        "while read -r x; do :; done; f=\"$0/data/postmaster.pid\"; "
        "if [ -f \"$f\" ]; then p=$(head -n1 \"$f\"); "
        "if [ -n \"$p\" ]; then kill -KILL -- -\"$p\" 2>/dev/null || kill -KILL \"$p\" 2>/dev/null; "
        "i=0; while kill -0 \"$p\" 2>/dev/null && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; fi; fi; "
        "rm -rf -- \"$0\"";
    // The child gets the pipe as its standard input and a process group of its own, so a Ctrl-C
    // meant for the test does not end it too. The folder is passed as the argument after the
    // script, which the shell sees as $0. The script waits at most 200 times 0.05 s, about 10 s,
    // for the killed server before deleting.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(p[0], 0);
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", script.c_str(), dir_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(p[0]);
    if (pid < 0) {
        ::close(p[1]);
        return;
    }
    guardian_ = pid;
    guardianPipe_ = p[1];
}

// Runs one program to its end and returns true only for exit code 0. args[0] must be the full
// path, as execv does not search PATH. Otherwise error_ gets the raw wait status and the program's
// output; exit code 1 appears there as 256.
bool PostgresServer::RunAsServerUser(const std::vector<std::string>& args, const std::string& what) {
    // The log is named after the first word: "pg_ctl start" and "pg_ctl stop" both write
    // pg_ctl.log, each emptying it first, and "initdb" without a space is taken whole.
    const std::string log = dir_ + "/" + what.substr(0, what.find(' ')) + ".log";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        const int leer = ::open("/dev/null", O_RDONLY);
        if (leer >= 0)
            ::dup2(leer, 0);
        // Groups have to go before the user id, because after setuid the process no longer has the
        // right to change them. If a step fails the child exits with 126 and does not run the
        // program as root.
        if (::geteuid() == 0 && uid_ != 0) {
            if (fd >= 0 && ::fchown(fd, uid_, gid_) != 0)
                ::_exit(126);
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0)
                ::_exit(126);
        }
        ::setenv("HOME", dir_.c_str(), 1);
        ::unsetenv("PGDATA");
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        error_ = what + ": fork: " + std::strerror(errno);
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    error_ = what + " ist gescheitert (Status " + std::to_string(status) + "): " + ReadAll(log);
    return false;
}

// The first start chooses a port, with up to five attempts; a later one keeps the port, so
// connection strings already handed out stay valid, and tries just once. RunAsServerUser replaces
// error_ on each failure, so the text that remains describes the last attempt.
bool PostgresServer::Start() {
    // A port found free may be taken before the server binds it (ctest runs
    // tests side by side): then another one.
    const bool neu = port_ == 0;
    for (int versuch = 0; versuch < 5; ++versuch) {
        if (neu)
            port_ = FreeLoopbackPort();
        // pg_ctl receives the options as one string that is split at spaces, so dir_ must not
        // contain any. The durable variant leaves fsync and full_page_writes at the server's
        // defaults.
        const std::string optionen = "-p " + std::to_string(port_) + " -k " + dir_ +
                                     "/sock -c listen_addresses=127.0.0.1 -c shared_buffers=" +
                                     (durable_ ? "256MB" : "32MB -c fsync=off -c full_page_writes=off") +
                                     " -c max_connections=40";
        if (RunAsServerUser({bin_ + "/pg_ctl", "start", "-D", dir_ + "/data", "-w", "-t", "60", "-l",
                             dir_ + "/server.log", "-o", optionen},
                            "pg_ctl start")) {
            running_ = true;
            error_.clear();
            return true;
        }
        error_ += ReadAll(dir_ + "/server.log");
        if (!neu)
            break;
    }
    return false;
}

void PostgresServer::Kill() {
    const std::string pid = ReadAll(dir_ + "/data/postmaster.pid");
    // The first line of postmaster.pid is the process id, and atoi stops at the line break. A
    // missing file gives 0, which must not reach kill: there it would mean the test's own process
    // group.
    const pid_t p = static_cast<pid_t>(std::atoi(pid.c_str()));
    if (p <= 0)
        return;
    if (::kill(-p, SIGKILL) != 0)
        ::kill(p, SIGKILL);
    // Until the postmaster and its backends are gone, so a restart finds the
    // port and the shared memory free.
    for (int i = 0; i < 400 && ::kill(p, 0) == 0; ++i)
        ::usleep(25000);
    // The postmaster can be gone while backends of its group still exist, hence the second wait on
    // the group. Each loop ends after 400 times 25 ms, 10 s, at the latest.
    for (int i = 0; i < 400 && ::kill(-p, 0) == 0; ++i)
        ::usleep(25000);
    running_ = false;
}

// The driver name has to match the section OdbcTestEnvironment writes into odbcinst.ini.
std::string PostgresServer::Connection(const std::string& database, const std::string& user) const {
    return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(port_) +
           ";Database=" + database + ";UID=" + user;
}

std::string PostgresServer::Sql(const std::string& database, const std::vector<std::string>& statements) {
    DbFehler f;
    auto db = PlatformDbSystem().Connect(Connection(database), &f);
    if (!db)
        return f.message.empty() ? "keine Verbindung" : f.message;
    // Stops at the first failing statement and names it in the result; those before it stay in
    // effect.
    for (const std::string& s : statements) {
        if (!db->Execute(s, &f))
            return s + ": " + f.message;
    }
    return {};
}

std::vector<std::string> PostgresServer::Rows(const std::string& database, const std::string& query,
                                              std::size_t columns) {
    DbFehler f;
    auto db = PlatformDbSystem().Connect(Connection(database), &f);
    if (!db)
        return {"<Fehler: " + f.message + ">"};
    if (!db->Query(query, std::vector<std::size_t>(columns, 1024), &f))
        return {"<Fehler: " + f.message + ">"};
    std::vector<std::string> zeilen;
    std::vector<std::string> z;
    for (;;) {
        const DbFetch r = db->Fetch(z, &f);
        if (r == DbFetch::Ende)
            return zeilen;
        // Rows fetched before the failure are kept, with the error as the last entry.
        if (r == DbFetch::Fehler) {
            zeilen.push_back("<Fehler: " + f.message + ">");
            return zeilen;
        }
        std::string zeile;
        for (std::size_t i = 0; i < z.size(); ++i)
            zeile += (i ? "|" : "") + z[i];
        zeilen.push_back(zeile);
    }
}

std::string PostgresServer::CreatePasswordRole(const std::string& name, const std::string& password) {
    // Test names and passwords only: the quoting here is for the test's own
    // literals, not for outside input.
    std::string p;
    // Doubles single quotes, so a'b becomes 'a''b' in the statement. The name is quoted as it
    // stands and must not contain a double quote.
    for (const char c : password)
        p += c == '\'' ? std::string("''") : std::string(1, c);
    return Sql("postgres", {"CREATE ROLE \"" + name + "\" LOGIN IN ROLE passwort PASSWORD '" + p + "'"});
}

} // namespace kalvoran::test
