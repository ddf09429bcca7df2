/*
 * Exercises the DDE-style conversation over a local socket from several sides: the link and
 * client, the server, the packet format and the private runtime directory. In most link tests the
 * server runs in a ServerThread while the client and its PollLoop stay on the test's thread, so
 * the handler's records are read under its mutex. Whatever the server sends unasked reaches the
 * target only while the client's loop runs, which is why the tests call RunUntil with a time
 * limit. One test starts this very program a second time as the server, and one forks a child that
 * connects as another user.
 */
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pbx/link/DdeLink.h"
#include "platform/ConversationClient.h"
#include "platform/ConversationServer.h"
#include "platform/ConversationWire.h"
#include "platform/LocalSocket.h"
#include "platform/PollLoop.h"
#include "platform/RuntimeDir.h"
#include "support/RecordingTarget.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The platform client, counting what the link asks of it; pauses can be
// skipped so that the failure path does not take ten seconds.
class CountingClient final : public platform::ConversationClient {
public:
    using ConversationClient::ConversationClient;
    // Counted before forwarding, so attempts that fail are in the number too.
    bool Connect(const std::string& service, const std::string& topic) override {
        ++connects;
        return ConversationClient::Connect(service, topic);
    }
    // The name is noted before the start is tried, so a program that cannot be found still shows
    // up in the list.
    bool StartProgram(const std::string& program) override {
        started.push_back(program);
        return ConversationClient::StartProgram(program);
    }
    // The requested time is recorded even when the sleep itself is skipped.
    void Pause(int ms) override {
        pauses.push_back(ms);
        if (realPauses)
            ConversationClient::Pause(ms);
    }
    int connects = 0;
    std::vector<std::string> started;
    std::vector<int> pauses;
    // Stays true where a real server program needs the time to come up.
    bool realPauses = true;
};

// The link on the test's thread, the way the application holds it.
struct ClientSide {
    // Members are built in the order they are declared, so the expiry callback is handed over
    // before link exists. That holds because the loop is not run until the constructor is done.
    explicit ClientSide(const std::string& dir)
        : client(loop, dir), timers(loop.CreateTimers([this](int id) { link.OnTimer(id); })),
          link(client, *timers) {}
    // Closing in the body happens before any member is destroyed. target is declared last and so
    // goes first; a link still open by then would have been opened with a pointer to a dead
    // object.
    ~ClientSide() { link.Close(); }
    platform::PollLoop loop;
    CountingClient client;
    std::unique_ptr<TimerHost> timers;
    DdeLink link;
    test::RecordingTarget target;
};

// The first byte counts those behind it: 9 here, so the link pokes ten bytes in all.
CtiMsg TypeQuery() {
    CtiMsg m;
    const std::uint8_t bytes[] = {9, 0xAA, 0xE0, 0x7E, 0, 0, 0, 0x10, 0x02, 0};
    std::copy(std::begin(bytes), std::end(bytes), m.bytes.begin());
    return m;
}

// Keeps PATH pointing at one directory for the test.
class ScopedPath {
public:
    // getenv's result is copied because setenv may invalidate it. dir goes in front, so its
    // programs are found before those of the system directories.
    explicit ScopedPath(const std::string& dir) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// One full round: open, send, receive the echo, close, with the server's view checked at each
// stage.
TEST(ConversationTest, LinkTalksToARunningServer) {
    test::TempDir dir;
    test::EchoHandler handler;
    test::ServerThread server(handler, "CtiServer", dir.Path());
    ASSERT_TRUE(server.Listening()) << server.Error();
    ClientSide side(dir.Path());

    ASSERT_TRUE(side.link.Open(&side.target));
    EXPECT_EQ(side.client.connects, 1);
    EXPECT_TRUE(side.client.started.empty()) << "no server program started";
    {
        // The handler is filled on the server's thread, so its lists are read under the lock, and
        // the block lets go of it before the next exchange.
        std::lock_guard<std::mutex> lock(handler.mutex);
        // Open has asked for all ten advise loops, CtiSend0 to CtiSend9, by the time it returns;
        // each is recorded as item, space, format.
        ASSERT_EQ(handler.adviseRequests.size(), 10u);
        EXPECT_EQ(handler.adviseRequests.front(), "CtiSend0 Cti");
        EXPECT_EQ(handler.adviseRequests.back(), "CtiSend9 Cti");
    }

    ASSERT_TRUE(side.link.Send(TypeQuery()));
    {
        // No waiting is needed here: Send returns after the poke has reached the handler.
        std::lock_guard<std::mutex> lock(handler.mutex);
        ASSERT_EQ(handler.pokes.size(), 1u);
        EXPECT_EQ(handler.pokes[0].item, "CtiSend0");
        EXPECT_EQ(handler.pokes[0].format, "Cti");
        EXPECT_THAT(handler.pokes[0].data, ElementsAre(9, 0xAA, 0xE0, 0x7E, 0, 0, 0, 0x10, 0x02, 0));
    }
    // The echo comes back as advise data, which the link passes on only while the loop runs.
    ASSERT_TRUE(side.loop.RunUntil([&] { return !side.target.received.empty(); }, 5000));
    // param is the message's leading count byte; 0x10 and 0x02 are the bytes at index 7 and 8 of
    // the query.
    EXPECT_EQ(side.target.received[0].param, 9u);
    EXPECT_TRUE(side.target.received[0].msg.Is(0x10, 0x02));

    EXPECT_TRUE(side.link.Close());
    for (int i = 0; i < 200 && handler.disconnects.load() == 0; ++i)
        ::usleep(10000);
    // The server notices the end on its own thread, so the loop above grants it up to 200 times 10
    // ms, two seconds.
    EXPECT_EQ(handler.disconnects.load(), 1) << "the server sees the client's end";
}

// Nine refusals, CtiSend0 to CtiSend8, leave Open successful; a single one for CtiSend9 makes it
// fail.
TEST(ConversationTest, RefusedAdviseLoopsMatterOnlyForTheLastItem) {
    test::TempDir dir;
    test::EchoHandler handler;
    for (int i = 0; i < 9; ++i)
        handler.refused.insert("CtiSend" + std::to_string(i));
    // Started only after refused is filled, so the filling needs no lock; the later change does.
    test::ServerThread server(handler, "CtiServer", dir.Path());
    ClientSide side(dir.Path());
    EXPECT_TRUE(side.link.Open(&side.target));
    // The link is closed so that the next Open asks for its advise loops afresh.
    side.link.Close();

    {
        std::lock_guard<std::mutex> lock(handler.mutex);
        handler.refused = {"CtiSend9"};
    }
    EXPECT_FALSE(side.link.Open(&side.target));
    // A failed Open must also drop the conversation that Connect had already set up.
    EXPECT_FALSE(side.client.Connected());
}

TEST(ConversationTest, ServerEndingTheConversationIsTheCloseNotice) {
    test::TempDir dir;
    test::EchoHandler handler;
    test::ServerThread server(handler, "CtiServer", dir.Path());
    ClientSide side(dir.Path());
    ASSERT_TRUE(side.link.Open(&side.target));
    // The server belongs to its own thread, so the test works on it through Run instead of calling
    // it directly.
    server.Run([](platform::ConversationServer& s) {
        for (int c : s.Conversations())
            s.Disconnect(c);
    });
    // Exactly one notice is expected; after it the link counts as closed and Send fails without a
    // server.
    ASSERT_TRUE(side.loop.RunUntil([&] { return side.target.closed == 1; }, 5000));
    EXPECT_FALSE(side.link.Send(TypeQuery()));
}

TEST(ConversationTest, AdviseDataOverAMessageIsCutTo256Bytes) {
    test::TempDir dir;
    test::EchoHandler handler;
    test::ServerThread server(handler, "CtiServer", dir.Path());
    ClientSide side(dir.Path());
    ASSERT_TRUE(side.link.Open(&side.target));
    // 1000 bytes, of which byte 0 is set to 30 to serve as the count byte.
    std::vector<std::uint8_t> big(1000, 0x55);
    big[0] = 30;
    server.Run([&](platform::ConversationServer& s) { s.AdviseAll("CtiSend4", "Cti", big); });
    ASSERT_TRUE(side.loop.RunUntil([&] { return !side.target.received.empty(); }, 5000));
    // param comes from byte 0 and not from the size of the data, so it is 30 although 1000 bytes
    // were sent. Index 255 is the message's last byte; 0x55 there shows that the copy filled it to
    // the end.
    EXPECT_EQ(side.target.received[0].param, 30u);
    EXPECT_EQ(side.target.received[0].msg.bytes[255], 0x55);
}

TEST(ConversationTest, NoServerAndNoProgramOnThePathGivesUpAfterTenAttempts) {
    test::TempDir dir;
    // An empty directory at the front of PATH; the server program must not be found in the system
    // directories either.
    test::TempDir emptyBin;
    ScopedPath path(emptyBin.Path());
    ClientSide side(dir.Path());
    side.client.realPauses = false;
    EXPECT_FALSE(side.link.Open(&side.target));
    // Ten attempts go with a single program start and five pauses of 2000 ms, together the ten
    // seconds that realPauses = false saves.
    EXPECT_EQ(side.client.connects, 10);
    EXPECT_THAT(side.client.started, ElementsAre("KORMI.EXE"));
    EXPECT_THAT(side.client.pauses, ElementsAre(2000, 2000, 2000, 2000, 2000));
    EXPECT_FALSE(side.client.Connected());
}

// Path of the running test program, or an empty string on failure. readlink adds no terminating
// zero, so the length comes from its return value.
std::string SelfPath() {
    char buffer[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Run as "KORMI.EXE" by the next test: this test program itself, serving the
// conversation until its client leaves.
TEST(ConversationServerProgram, ServesWhenStartedAsTheServerProgram) {
    // The variable is inherited from the test that starts this program; in an ordinary run it is
    // unset and the test is skipped.
    const char* dir = std::getenv("KALVORAN_TEST_SERVE_DIR");
    if (!dir)
        GTEST_SKIP() << "only as the server program of ServerProgramIsStartedFromThePath";
    { std::ofstream(std::string(dir) + "/server.pid") << ::getpid() << "\n"; }
    platform::PollLoop loop;
    test::EchoHandler handler;
    platform::ConversationServer server(loop, handler);
    // The handler gets its server before the loop runs, so it is set by the time the first client
    // is served.
    handler.server = &server;
    ASSERT_TRUE(server.Listen("CtiServer", dir));
    // Ends when the first client has left, or after 60 seconds, so that an abandoned server does
    // not stay behind.
    loop.RunUntil([&] { return handler.disconnects.load() > 0; }, 60000);
}

// Runs the real start: the link finds no server, starts KORMI.EXE from PATH, and that script
// becomes this test program serving the socket in dir.
TEST(ConversationTest, ServerProgramIsStartedFromThePath) {
    test::TempDir dir;
    test::TempDir bin;
    const std::string script = bin.File("KORMI.EXE");
    {
        // The block closes the stream, so the script is complete on disk before anything runs it.
        std::ofstream out(script);
        // exec puts the test program in the shell's place, leaving no shell in between; the quotes
        // keep a path with spaces in one piece.
        out << "#!/bin/sh\nexec '" << SelfPath()
            << "' --gtest_filter=ConversationServerProgram.ServesWhenStartedAsTheServerProgram\n";
    }
    ::chmod(script.c_str(), 0755);
    ScopedPath path(bin.Path());
    ::setenv("KALVORAN_TEST_SERVE_DIR", dir.Path().c_str(), 1);
    // The variable is set before Open, because the started program gets its environment at that
    // moment.
    ClientSide side(dir.Path());
    // The result is only kept here and asserted later, so that the variable is removed even when
    // opening failed.
    const bool opened = side.link.Open(&side.target);
    ::unsetenv("KALVORAN_TEST_SERVE_DIR");

    std::ifstream pidFile(dir.File("server.pid"));
    // Stays 0 when the file is missing or unreadable, and the check further down then skips the
    // signals: kill with pid 0 would hit the test's own process group.
    pid_t pid = 0;
    pidFile >> pid;
    ASSERT_TRUE(opened);
    EXPECT_THAT(side.client.started, ElementsAre("KORMI.EXE"));
    EXPECT_GT(side.client.connects, 5);
    EXPECT_FALSE(side.client.pauses.empty()) << "a pause follows also the successful attempt";
    ASSERT_TRUE(side.link.Send(TypeQuery()));
    EXPECT_TRUE(side.loop.RunUntil([&] { return !side.target.received.empty(); }, 5000));
    side.link.Close();
    if (pid > 0) {
        // Signal 0 delivers nothing and only asks whether the process still exists; the wait lasts
        // two seconds at most.
        for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
            ::usleep(10000);
        ::kill(pid, SIGKILL); // in case it did not see the end
    }
}

TEST(ConversationServerTest, OneServerPerServiceAndStaleSocketsAreReplaced) {
    test::TempDir dir;
    platform::PollLoop loop;
    test::EchoHandler handler;
    platform::ConversationServer first(loop, handler);
    platform::ConversationServer second(loop, handler);
    ASSERT_TRUE(first.Listen("CtiServer", dir.Path()));
    std::string error;
    // Same service and directory while first still listens: the name must not be taken away from
    // it, and the caller is told a reason.
    EXPECT_FALSE(second.Listen("CtiServer", dir.Path(), &error));
    EXPECT_FALSE(error.empty());
    first.Close();
    // A socket file nobody listens on any more, as a crashed server leaves it.
    const std::string stale = platform::ConversationSocketPath(dir.Path(), "CtiServer");
    // Something is left at the socket's path; Listen has to replace it instead of failing because
    // the name exists.
    std::ofstream(stale).put('x');
    EXPECT_TRUE(second.Listen("CtiServer", dir.Path(), &error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(second.SocketPath().c_str(), &st), 0);
    // The mask drops the file type bits; 0600 lets only the owner connect.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Whether a process running as uid, connecting to the socket at path and
// asking for a conversation, gets any answer: 0 answered, 1 cut off without
// one, 2 and above the child could not even try.
int ChildIsAnswered(const std::string& path, uid_t uid) {
    platform::ConvPacket connect;
    connect.type = platform::ConvPacket::Connect;
    connect.id = 1;
    connect.name = "Cti";
    // Encoded before the fork, since building the vector allocates memory and the child may not.
    const std::vector<std::uint8_t> bytes = platform::EncodePacket(connect);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Equal length is refused too, which leaves room for the terminating zero that the zeroed addr
    // supplies.
    if (path.size() >= sizeof addr.sun_path)
        return 5;
    std::copy(path.begin(), path.end(), addr.sun_path);
    const pid_t child = ::fork();
    if (child < 0)
        return 6;
    // Groups are dropped before the user: once setuid has given up root, setgroups and setgid
    // would be denied. For the caller's own uid nothing is changed.
    if (child == 0) {
        // Only system calls from here on: the parent has threads.
        if (uid != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
            ::_exit(3);
        // A server that cuts the peer off may do so before the request is
        // written: that is a refusal too, not a crash of the child.
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignoring, nullptr);
        // A connection cut before or during the write counts as a refusal, 1; other write failures
        // give 4, so they cannot pass for one.
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ::_exit(errno == EPIPE || errno == ECONNRESET ? 1 : 4);
        // Generous: a loaded machine may take long to answer; a cut-off
        // peer sees the hang-up at once either way.
        pollfd p{fd, POLLIN, 0};
        // A time-out ends in 4 and not 1: silence proves neither an answer nor a refusal.
        if (::poll(&p, 1, 15000) <= 0)
            ::_exit(4);
        // A hang-up also wakes poll; read then returns 0 or an error, which becomes 1.
        char answer[64];
        ::_exit(::read(fd, answer, sizeof answer) > 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and is reported as 7.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 7;
}

// The directory and the socket's mode keep other users out; should either be
// opened up, the server still talks only to processes of its own user.
TEST(ConversationServerTest, PeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a child as another user";
    test::TempDir dir;
    test::EchoHandler handler;
    test::ServerThread server(handler, "CtiServer", dir.Path());
    ASSERT_TRUE(server.Listening()) << server.Error();
    // Directory and socket are both opened to everyone. Otherwise the child of uid 65534 would
    // already fail in connect and return 3, and the server's own check would not be reached.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = platform::ConversationSocketPath(dir.Path(), "CtiServer");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // The counter-check: with the same path and modes the own user gets through, so the 1 below
    // comes from the change of user.
    EXPECT_EQ(ChildIsAnswered(path, ::geteuid()), 0) << "the own user is answered";
    EXPECT_EQ(ChildIsAnswered(path, 65534), 1) << "another user is cut off";
}

// Forwards to a poll loop and counts how often a watched descriptor was
// reported readable to its owner.
class CountingHost final : public platform::EventHost {
public:
    explicit CountingHost(platform::PollLoop& loop) : loop_(loop) {}
    std::unique_ptr<TimerHost> CreateTimers(std::function<void(int id)> onExpiry) override {
        return loop_.CreateTimers(std::move(onExpiry));
    }
    void WatchReadable(int fd, std::function<void()> onReadable) override {
        // The stored callback holds this, so the host must outlive the watch; in the test the
        // server is declared after the host and is therefore destroyed first.
        loop_.WatchReadable(fd, [this, f = std::move(onReadable)] {
            ++reports;
            f();
        });
    }
    void Unwatch(int fd) override { loop_.Unwatch(fd); }
    int reports = 0;

private:
    platform::PollLoop& loop_;
};

TEST(ConversationServerTest, AcceptWithoutFreeDescriptorsBacksOffAndRecovers) {
    test::TempDir dir;
    platform::PollLoop loop;
    CountingHost host(loop);
    test::EchoHandler handler;
    platform::ConversationServer server(host, handler);
    ASSERT_TRUE(server.Listen("CtiServer", dir.Path()));
    // The loop has not run yet, so this connection and its request wait in the socket's queue
    // until accept succeeds.
    const int client = platform::ConnectLocal(server.SocketPath());
    ASSERT_GE(client, 0);
    platform::ConvPacket connect;
    connect.type = platform::ConvPacket::Connect;
    connect.id = 1;
    connect.name = "Cti";
    const auto bytes = platform::EncodePacket(connect);
    ASSERT_TRUE(platform::WriteAll(client, bytes.data(), bytes.size(), 1000));

    // Every descriptor the process may open is taken: accept fails with EMFILE
    // and the waiting client keeps the socket readable.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    // dup yields the lowest free number and the limit is set one above it. If that number is 9,
    // the limit is 10, and closing 9 again leaves just that one descriptor free.
    tight.rlim_cur = static_cast<rlim_t>(::dup(0) + 1);
    ::close(static_cast<int>(tight.rlim_cur - 1));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> fillers;
    // Takes what is still free until dup fails.
    for (int fd; (fd = ::dup(0)) >= 0;)
        fillers.push_back(fd);
    // Reports from before the shortage do not count.
    host.reports = 0;
    loop.RunFor(500);
    const int whileExhausted = host.reports;
    // The descriptors are given back and the limit restored before the counts are checked, so that
    // a failed expectation does not leave the process without descriptors.
    for (int fd : fillers)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    // 50, 100, 200 ms apart instead of every round of the loop.
    EXPECT_LE(whileExhausted, 6);
    // With those waits the tries fall at about 0, 50, 150 and 350 ms, four within the 500. At
    // least two show that accepting is retried at all.
    EXPECT_GE(whileExhausted, 2);

    // The client does not connect anew: the server must come back to the one still waiting.
    EXPECT_TRUE(loop.RunUntil([&] { return !server.Conversations().empty(); }, 3000));
    ::close(client);
}

TEST(RuntimeDirTest, PrivateDirectoryInXdgRuntimeDirOrUnderTmp) {
    test::TempDir xdg;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the setenv below may invalidate the pointer.
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", xdg.Path().c_str(), 1);
    EXPECT_EQ(platform::RuntimeDir(), xdg.Path() + "/kalvoran");
    struct stat st {};
    // stat succeeding shows that RuntimeDir also creates the directory.
    ASSERT_EQ(::stat((xdg.Path() + "/kalvoran").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::unsetenv("XDG_RUNTIME_DIR");
    // Without the variable the user's id is part of the name, so users sharing /tmp do not meet in
    // one directory.
    EXPECT_EQ(platform::RuntimeDir(), "/tmp/kalvoran-" + std::to_string(::geteuid()));
    if (old)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(RuntimeDirTest, OpenDirectoriesLinksAndFilesAreRefusedAndLeftAsTheyAre) {
    test::TempDir base;
    const std::string made = base.File("made");
    EXPECT_TRUE(platform::EnsurePrivateDir(made));
    struct stat st {};
    ::stat(made.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A directory that exists and is already private is accepted as it is.
    EXPECT_TRUE(platform::EnsurePrivateDir(made));

    // A directory the user named (--cti-dir $HOME) keeps its mode.
    const std::string open = base.File("open");
    ::mkdir(open.c_str(), 0755);
    ::chmod(open.c_str(), 0755);
    // The explicit chmod after mkdir undoes the umask; one of 077 would have made the directory
    // private and the refusal below would not come.
    std::string error;
    EXPECT_FALSE(platform::EnsurePrivateDir(open, &error));
    EXPECT_NE(error.find("nicht privat (Modus 0755)"), std::string::npos) << error;
    ::stat(open.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    // The link leads to made, which is private itself, so the refusal can only be due to the link.
    const std::string link = base.File("link");
    ASSERT_EQ(::symlink(made.c_str(), link.c_str()), 0);
    // Emptied so that a text found afterwards stems from this call.
    error.clear();
    EXPECT_FALSE(platform::EnsurePrivateDir(link, &error));
    EXPECT_FALSE(error.empty());
    const std::string file = base.File("file");
    std::ofstream(file).put('x');
    EXPECT_FALSE(platform::EnsurePrivateDir(file));
}

TEST(ConversationWireTest, PacketsSurviveSplittingAndOversizeIsRefused) {
    platform::ConvPacket poke;
    poke.type = platform::ConvPacket::Poke;
    poke.id = 7;
    poke.name = "CtiSend0";
    poke.format = "Cti";
    poke.data = {9, 0xAA, 0xE0};
    std::vector<std::uint8_t> bytes = platform::EncodePacket(poke);
    const auto second = platform::EncodePacket(poke);
    bytes.insert(bytes.end(), second.begin(), second.end());

    platform::ConvPacketReader reader;
    std::vector<platform::ConvPacket> out;
    // Fed one byte at a time, so a packet is cut at every possible place, the length field
    // included, and the second one begins right after the first.
    for (std::uint8_t b : bytes)
        ASSERT_TRUE(reader.Feed(&b, 1, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name, "CtiSend0");
    EXPECT_EQ(out[1].id, 7u);
    EXPECT_THAT(out[1].data, ElementsAre(9, 0xAA, 0xE0));

    // The four length bytes, lowest first, say 0x7FFFFFFF. Five bytes are enough for the refusal;
    // the reader must not wait for the rest.
    const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 5};
    platform::ConvPacketReader other;
    EXPECT_FALSE(other.Feed(huge, sizeof huge, out));
    // The length of 1 is in order here, so the unknown type 99 alone causes the refusal.
    const std::uint8_t badType[] = {1, 0, 0, 0, 99};
    EXPECT_FALSE(platform::ConvPacketReader().Feed(badType, sizeof badType, out));
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

// Refuses the first poke only after a delay longer than the client waits.
class SlowFirstPoke final : public test::EchoHandler {
public:
    // The sleep of 300 ms holds up the server's thread, so a second poke sent meanwhile is handled
    // only after the first was refused.
    bool OnPoke(int conversation, const std::string& item, const std::string& format,
                const std::vector<std::uint8_t>& data) override {
        if (++pokes_ == 1) {
            ::usleep(300000);
            return false;
        }
        return EchoHandler::OnPoke(conversation, item, format, data);
    }

private:
    int pokes_ = 0;
};

TEST(ConversationClientTest, TimedOutTransactionReportsFalseAndItsLateReplyIsNotTakenForTheNext) {
    test::TempDir dir;
    SlowFirstPoke handler;
    test::ServerThread server(handler, "CtiServer", dir.Path());
    platform::PollLoop loop;
    platform::ConversationClient client(loop, dir.Path());
    // The test looks at return values only, so the notices may go nowhere.
    struct : DdeClient::Callback {
        void OnAdviseData(const std::string&, const std::uint8_t*, std::size_t) override {}
        void OnDisconnect() override {}
    } callback;
    ASSERT_TRUE(client.Initialize(&callback));
    ASSERT_TRUE(client.Connect("CtiServer", "Cti"));
    const std::uint8_t data[] = {1, 2};
    // Waits 100 ms for a reply that comes after 300 at the earliest.
    EXPECT_FALSE(client.Poke("CtiSend0", "Cti", data, sizeof data, 100));
    // The refusal of the first poke arrives while this one waits. Taken for its reply, it would
    // turn the result into false; 2000 ms leave time for the right one.
    EXPECT_TRUE(client.Poke("CtiSend0", "Cti", data, sizeof data, 2000));
    EXPECT_FALSE(client.Connect("NoSuchService", "Cti"));
}

} // namespace
} // namespace kalvoran
