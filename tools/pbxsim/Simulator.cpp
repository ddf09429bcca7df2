/*
 * Runs the simulator from command line to exit code. Main parses the options, loads the scenario,
 * and then either lists the records or opens the log and enters one of three modes: CTI server,
 * handset or exchange. The handset and exchange modes share RunLoop, which passes received bytes
 * and due timers to callbacks and writes out what PacedOutput releases. Replies are not written
 * directly: they are queued in PacedOutput and leave through Flush. The signal handler merely sets
 * g_stop, which RunLoop tests once per pass.
 */
#include "pbxsim/Simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "base/AtomicFile.h"
#include "pbxsim/CtiServerMode.h"
#include "pbxsim/Exchange.h"
#include "pbxsim/ExchangeLine.h"
#include "pbxsim/Handset.h"
#include "pbxsim/MessageLog.h"
#include "pbxsim/PacedOutput.h"
#include "pbxsim/Pty.h"
#include "pbxsim/RealTimers.h"
#include "pbxsim/ScenarioListing.h"
#include "pbxsim/TcpLine.h"
#include "pbxsim/Text1252.h"

namespace kalvoran::pbxsim {

namespace {

// Written by the signal handler, so it has to be a type that a handler may set while other code
// reads it.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

void InstallSignals() {
    // The empty initialiser leaves sa_flags at 0, without SA_RESTART, so a signal interrupts
    // blocking calls with EINTR and the loop gets to test g_stop again.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Without this, writing to a TCP peer that has hung up would kill the process; now write fails
    // with EPIPE and Flush stops.
    std::signal(SIGPIPE, SIG_IGN);
}

const char* kUsage =
    "Aufruf: pbxsim [--demo | --scenario DATEI] [--baud 2400|4800|9600] [--log DATEI|-]\n"
    "              [--tcp PORT] [--cti [--cti-dir DIR]] [--handset [--handset-book DATEI]] [--fault "
    "\"ART ZAHL\"]... [--list]\n";

// Line and exchange share one RealTimers, so their id ranges must not overlap. Id 0 is taken:
// TakeDue returns it when no timer is due.
constexpr int kLineTimers = 1;      // 1..4
constexpr int kExchangeTimers = 10; // 10..11

// Writes what the paced output lets go now; a line nobody listens on
// swallows what does not fit.
void Flush(int fd, PacedOutput& out) {
    // The bytes leave the queue before it is known whether anyone is connected. With fd -1 they
    // are discarded, so a program that connects later does not get old output.
    std::vector<std::uint8_t> bytes = out.TakeDue();
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
}

// The line the program reaches the simulator on: a pseudo-terminal, or with
// --tcp a loopback TCP port.
class SimLine {
public:
    bool Open(const Options& o, std::string& error) {
        // Port 0 also selects TCP; only a negative value means the pseudo-terminal. Open has to
        // come first, as the other methods go by tcp_.
        tcp_ = o.tcpPort >= 0;
        return tcp_ ? tcpLine_.Listen(o.tcpPort, error) : pty_.Open(error);
    }
    std::string Address() const { return tcp_ ? tcpLine_.Address() : pty_.Path(); }
    // Where bytes are read and written now; -1 while no program is connected.
    int Fd() const { return tcp_ ? tcpLine_.ClientFd() : pty_.MasterFd(); }
    int ListenFd() const { return tcp_ ? tcpLine_.ListenFd() : -1; }
    void Accept() { tcpLine_.Accept(); }
    // A read of 0 bytes or a failed one: the program hung up (TCP only; a
    // pty's far end comes back by itself).
    void Lost() {
        // Does nothing for a pseudo-terminal, so RunLoop can call it on a failed read or hang-up
        // without knowing the kind of line.
        if (tcp_)
            tcpLine_.Drop();
    }

private:
    bool tcp_ = false;
    Pty pty_;
    TcpLine tcpLine_;
};

// Waits for bytes, timers and paced output; hands received bytes to onBytes
// and due timers to onTimer until a signal stops it.
template <typename OnBytes, typename OnTimer>
int RunLoop(SimLine& line, RealTimers& timers, PacedOutput& out, OnBytes onBytes, OnTimer onTimer) {
    while (!g_stop) {
        std::int64_t waitUs = std::int64_t{timers.MillisToNext(1000)} * 1000;
        const std::int64_t outWait = out.MicrosToNext();
        // A negative outWait means no output is pending. Otherwise the earlier event wins: with a
        // timer due in 20 ms and output in 4000 us, the wait is 4000 us.
        if (outWait >= 0 && outWait < waitUs)
            waitUs = outWait;
        const int fd = line.Fd();
        // poll skips entries with a negative descriptor and leaves their revents at 0, so a
        // missing client or listener needs no special case.
        pollfd p[2] = {{fd, POLLIN, 0}, {line.ListenFd(), POLLIN, 0}};
        // Split so that the nanoseconds stay below one second: 20000 us become 0 s and 20000000
        // ns, 1000000 us become 1 s and 0 ns.
        const timespec wait{static_cast<time_t>(waitUs / 1000000),
                            static_cast<long>(waitUs % 1000000 * 1000)};
        const int r = ::ppoll(p, 2, &wait, nullptr);
        // EINTR is no failure: the pass goes on with r below 0, which skips the descriptor checks,
        // and the loop condition then sees g_stop.
        if (r < 0 && errno != EINTR) {
            std::fprintf(stderr, "pbxsim: poll: %s\n", std::strerror(errno));
            return 1;
        }
        // Input is tested before hang-up because both can be reported together, and bytes sent
        // just before the far end closed should still be read.
        if (r > 0 && (p[0].revents & POLLIN)) {
            std::uint8_t buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                onBytes(buf, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                line.Lost();
        } else if (r > 0 && (p[0].revents & (POLLHUP | POLLERR))) {
            line.Lost();
            ::usleep(50'000); // nobody on the far end: do not spin
        }
        if (r > 0 && (p[1].revents & POLLIN))
            line.Accept();
        // Empties all due timers in one pass; an id of 0 ends it.
        for (int id = timers.TakeDue(); id != 0; id = timers.TakeDue())
            onTimer(id);
        // Comes last so that replies queued by the callbacks can leave in the same pass if they
        // are due. The descriptor is fetched again because Lost or Accept may have changed it
        // since the poll.
        Flush(line.Fd(), out);
    }
    return 0;
}

// Faults from the options are applied after the scenario has been parsed, so they act on top of
// those in its text. On failure the error names its source, and `s` may be partly filled.
bool LoadScenario(const Options& o, Scenario& s, std::string& error) {
    std::string text;
    if (o.demo) {
        text = DemoScenarioText();
    } else if (!o.scenarioFile.empty()) {
        // A file that cannot be read is reported here, apart from one that is read but does not
        // parse.
        auto bytes = ReadWholeFileBytes(o.scenarioFile);
        if (!bytes) {
            error = "Szenario \"" + o.scenarioFile + "\" nicht lesbar";
            return false;
        }
        text = *bytes;
    }
    if (!ParseScenario(text, s, error)) {
        error = (o.demo ? std::string("Demo-Szenario: ") : o.scenarioFile + ": ") + error;
        return false;
    }
    // This gives a hint and goes on: a networked scenario without a linking port is still allowed
    // to run.
    if (s.networked) {
        bool link = false;
        for (const auto& [number, port] : s.a.s0)
            link = link || port.mode == 0x82 || port.mode == 0x83 || port.mode == 0xC2 || port.mode == 0xC3;
        if (!link)
            std::fprintf(stderr,
                         "pbxsim: Hinweis: vernetzt, aber kein S0-Port der Anlage A im Modus 82, 83, C2 "
                         "oder C3; die Konfiguration zeigt keine B-Anlage\n");
    }
    for (const std::string& f : o.faults) {
        // The option's text is given the keyword of a scenario line, so both ways of setting a
        // fault go through the same parser.
        if (!ApplyScenarioLine("fault " + f, s, error)) {
            error = "--fault " + f + ": " + error;
            return false;
        }
    }
    return true;
}

// "; A: 154 Gebuehrensaetze, 42 Anrufsaetze; B: ..." for the log's first line.
std::string Holdings(const Scenario& s) {
    std::string t;
    // B is left out unless the scenario is networked.
    for (int st = 0; st < (s.networked ? 2 : 1); ++st) {
        const ExchangeConfig& ex = s.Station(st);
        t += std::string("; ") + (st ? "B: " : "A: ") + std::to_string(ex.charges.size()) +
             " Gebuehrensaetze, " + std::to_string(ex.calls.size()) + " Anrufsaetze";
    }
    return t;
}

void SaveBook(const std::string& path, const std::vector<HandsetEntry>& book) {
    // Entries are written as scenario lines, "handset NAME = NUMBER", with the names converted
    // from Windows-1252 to UTF-8. A failed write is reported on stderr and the simulation
    // continues.
    std::string text = "# Telefonbuch des T9\n";
    for (const HandsetEntry& e : book)
        text += "handset " + Cp1252ToUtf8(e.name) + " = " + e.number + "\n";
    std::string error;
    if (!WriteFileAtomic(path, text, &error))
        std::fprintf(stderr, "pbxsim: %s: %s\n", path.c_str(), error.c_str());
}

// The first line of stdout is the address the program under test connects
// to; a caller waits for it, so it goes out before anything else.
bool OpenAndAnnounce(SimLine& port, const Options& o) {
    std::string error;
    if (!port.Open(o, error)) {
        std::fprintf(stderr, "pbxsim: %s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", port.Address().c_str());
    // stdout is fully buffered when it is a pipe, so without the flush a waiting caller would not
    // see the address.
    std::fflush(stdout);
    return true;
}

int RunExchange(const Options& o, const Scenario& s, MessageLog& log) {
    SimLine port;
    if (!OpenAndAnnounce(port, o))
        return 1;

    RealTimers timers;
    PacedOutput out(o.baud);
    // Line and exchange need each other: the line hands messages to the exchange, which answers
    // through the line. The line is built first and reaches the exchange through this pointer,
    // which must be set before RunLoop delivers the first byte.
    Exchange* exchange = nullptr;
    ExchangeLine line(
        timers, kLineTimers, s.checksumBase, s.faults,
        [&](const std::vector<std::uint8_t>& bytes, bool urgent) { out.Put(bytes, urgent); },
        [&](const std::vector<std::uint8_t>& message) {
            auto m = SimMessage::Decode(message);
            if (!m)
                return;
            // Logged before Receive so that a request stands ahead of the answers it causes.
            log.Message(*m, false);
            exchange->Receive(*m);
        });
    // The line's timing needs the duration of a byte, taken from the paced output so that both
    // follow the same baud rate.
    line.SetByteMicros(out.ByteMicros());
    line.SetNote([&](const std::string& t) { log.Text("   " + t); });
    Exchange ex(s, timers, kExchangeTimers, [&](const SimMessage& m) {
        log.Message(m, true);
        line.Send(m.Encode());
    });
    exchange = &ex;
    log.Text(std::string("Anlage bereit auf ") + port.Address() + ", Generation " + s.generation + ", " +
             ChargeLayoutName(s.layout) + (s.networked ? ", vernetzt" : "") + Holdings(s));
    return RunLoop(
        port, timers, out,
        [&](const std::uint8_t* b, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                line.OnByte(b[i]);
        },
        [&](int id) {
            // The line is asked first and returns true for a timer of its own; the others go to
            // the exchange.
            if (!line.OnTimer(id))
                ex.OnTimer(id);
        });
}

int RunHandset(const Options& o, const Scenario& s, MessageLog& log) {
    SimLine port;
    if (!OpenAndAnnounce(port, o))
        return 1;
    // RunLoop requires timers, but the telephone is not given them, so none are set in this mode
    // and the timer callback is empty.
    RealTimers timers;
    PacedOutput out(o.baud);
    Handset phone(s, [&](const std::string& bytes) {
        log.Text("T9 -> " + MessageLog::Hex({bytes.begin(), bytes.end()}));
        out.Put({bytes.begin(), bytes.end()}, false);
    });
    phone.SetNote([&](const std::string& t) { log.Text(Cp1252ToUtf8(t)); });
    if (!o.handsetBook.empty()) {
        const std::string path = o.handsetBook;
        phone.SetOnBookChanged([path](const std::vector<HandsetEntry>& book) { SaveBook(path, book); });
        // Writes the book once at the start, so the file shows the scenario's entries even if
        // nothing changes them.
        SaveBook(path, phone.Book());
    }
    return RunLoop(
        port, timers, out,
        [&](const std::uint8_t* b, std::size_t n) { phone.OnBytes(std::string(b, b + n)); }, [](int) {});
}

} // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. At the end of the list it sets the error instead.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " braucht einen Wert";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--demo") {
            o.demo = true;
        } else if (a == "--scenario") {
            if (!value(o.scenarioFile))
                return false;
        } else if (a == "--baud") {
            if (!value(v))
                return false;
            o.baud = std::atoi(v.c_str());
            // atoi gives 0 for text that is no number, which this list turns away too.
            if (o.baud != 2400 && o.baud != 4800 && o.baud != 9600) {
                error = "--baud 2400, 4800 oder 9600";
                return false;
            }
        } else if (a == "--log") {
            if (!value(o.logFile))
                return false;
        } else if (a == "--tcp") {
            if (!value(v))
                return false;
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // The whole text has to be a number: "80x" stops at the x and is refused. Empty text
            // needs its own test because there *end is already the terminator.
            if (v.empty() || *end != '\0' || port < 0 || port > 65535) {
                error = "--tcp braucht einen Port 0-65535 (0 = ein freier)";
                return false;
            }
            o.tcpPort = static_cast<int>(port);
        } else if (a == "--cti") {
            o.cti = true;
        } else if (a == "--cti-dir") {
            if (!value(o.ctiDir))
                return false;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--handset") {
            o.handset = true;
        } else if (a == "--handset-book") {
            if (!value(o.handsetBook))
                return false;
        } else if (a == "--fault") {
            if (!value(v))
                return false;
            o.faults.push_back(v);
        } else {
            error = "unbekannte Option " + a;
            return false;
        }
    }
    // Conflicts are checked after the loop, so the order of the options does not matter.
    if (o.demo && !o.scenarioFile.empty()) {
        error = "--demo und --scenario schliessen sich aus";
        return false;
    }
    if (o.cti && o.tcpPort >= 0) {
        error = "--cti und --tcp schliessen sich aus";
        return false;
    }
    if (o.cti && o.handset) {
        error = "--cti und --handset schliessen sich aus";
        return false;
    }
    // LoadScenario counts on either demo or a file name being set; with neither it would parse an
    // empty text.
    if (!o.demo && o.scenarioFile.empty())
        o.demo = true; // without a scenario the built-in one stands in
    return true;
}

int Main(int argc, char** argv) {
    Options o;
    std::string error;
    // Help is recognised only as the sole argument; next to others, ParseOptions reports it as
    // unknown. Exit codes are 2 for bad options and 1 for failures while loading or opening.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "pbxsim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    Scenario s;
    if (!LoadScenario(o, s, error)) {
        std::fprintf(stderr, "pbxsim: %s\n", error.c_str());
        return 1;
    }
    // Listing ends before the log and the line are opened, so it leaves no log file and prints no
    // address.
    if (o.list) {
        std::fputs(Cp1252ToUtf8(ListRecords(s)).c_str(), stdout);
        return 0;
    }
    MessageLog log;
    if (!o.logFile.empty() && !log.Open(o.logFile)) {
        std::fprintf(stderr, "pbxsim: Protokoll \"%s\" nicht zu oeffnen\n", o.logFile.c_str());
        return 1;
    }
    // Has to precede the modes below, which run until g_stop is set or they fail; before this
    // point a signal has its default effect.
    InstallSignals();
    if (o.cti)
        return RunCtiServer(s, o.ctiDir, log, g_stop);
    if (o.handset)
        return RunHandset(o, s, log);
    return RunExchange(o, s, log);
}

} // namespace kalvoran::pbxsim
