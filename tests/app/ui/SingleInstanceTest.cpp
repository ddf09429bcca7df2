#include "app/ui/SingleInstance.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/RuntimeDir.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

QString UniqueName() {
    return QStringLiteral("KalvoranTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
}

TEST(SingleInstance, SecondStartRestoresTheFirstWindow) {
    SingleInstance niemand(UniqueName());
    EXPECT_FALSE(niemand.ActivateOther());
    // A window minimised from its maximised state comes back maximised.
    for (const bool maximiert : {false, true}) {
        SCOPED_TRACE(maximiert ? "maximised" : "normal");
        const QString name = UniqueName();
        SingleInstance erste(name);
        ASSERT_TRUE(erste.Listen());
        QWidget window;
        if (maximiert)
            window.showMaximized();
        else
            window.show();
        window.showMinimized();
        erste.SetWindow(&window);
        QSignalSpy aktiviert(&erste, &SingleInstance::Aktiviert);

        SingleInstance zweite(name);
        EXPECT_TRUE(zweite.ActivateOther());
        ASSERT_TRUE(aktiviert.wait(3000));
        EXPECT_FALSE(window.isMinimized());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.isMaximized(), maximiert);
    }
}

// An instance that ended abnormally leaves its socket file: bound, nobody
// listening. The next start finds nobody there, takes the name over, and a
// start after it reaches it.
TEST(SingleInstance, SocketLeftBehindIsTakenOver) {
    const QString name = UniqueName();
    SingleInstance neu(name);
    const QByteArray pfad = QFile::encodeName(neu.Pfad());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(pfad.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, pfad.constData(), static_cast<std::size_t>(pfad.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.constData(), &st), 0);
    ASSERT_TRUE(S_ISSOCK(st.st_mode)) << "the socket is left behind";

    EXPECT_FALSE(neu.ActivateOther());
    ASSERT_TRUE(neu.Listen());
    SingleInstance after(name);
    EXPECT_TRUE(after.ActivateOther());
}

// In /tmp under a name anyone can guess, another user could listen first
// and swallow every start: the socket lies in the private runtime directory.
TEST(SingleInstance, SocketLiesInThePrivateRuntimeDirectory) {
    const QByteArray vorher = qgetenv("KALVORAN_INSTANZ");
    qunsetenv("KALVORAN_INSTANZ");
    const SingleInstance instanz;
    if (!vorher.isEmpty())
        qputenv("KALVORAN_INSTANZ", vorher);
    const std::string dir = platform::RuntimeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(instanz.Pfad().startsWith(QFile::decodeName(QByteArray::fromStdString(dir + "/"))))
        << instanz.Pfad().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

// A child running as `uid` after fork: only system calls from there on (the
// parent has threads).
void AsUser(uid_t uid) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        ::_exit(2);
}

sockaddr_un SocketAddress(const std::string& pfad) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, pfad.c_str(), std::min(pfad.size(), sizeof addr.sun_path - 1));
    return addr;
}

// Should the directory or the socket be opened up, each side still talks
// only to a process of its own user.
TEST(SingleInstance, PeersOfAnotherUserAreNotTalkedTo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a child as another user";
    constexpr uid_t kFremd = 65534;
    test::TempDir dir;
    ASSERT_EQ(::chown(dir.Path().c_str(), kFremd, kFremd), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);

    // Another user listens where a start looks: the start does not hand
    // itself over.
    const std::string fremd = dir.File("fremd");
    const pid_t lauscher = ::fork();
    ASSERT_GE(lauscher, 0);
    if (lauscher == 0) {
        AsUser(kFremd);
        ::alarm(20);
        const sockaddr_un addr = SocketAddress(fremd);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd, 4) != 0)
            ::_exit(3);
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            char puffer[64];
            if (c >= 0 && ::read(c, puffer, sizeof puffer) > 0 && ::write(c, "ok\n", 3) == 3)
                ::close(c);
        }
    }
    struct stat st {};
    for (int i = 0; i < 100 && ::stat(fremd.c_str(), &st) != 0; ++i)
        ::usleep(50 * 1000);
    SingleInstance start(QFile::decodeName(QByteArray::fromStdString(fremd)));
    EXPECT_FALSE(start.ActivateOther()) << "a socket of another user is not ours";
    ::kill(lauscher, SIGKILL);
    ::waitpid(lauscher, nullptr, 0);

    // Another user asks the window to come forward: it does not.
    SingleInstance erste(QFile::decodeName(QByteArray::fromStdString(dir.File("eigen"))));
    ASSERT_TRUE(erste.Listen());
    ASSERT_EQ(::chmod(dir.File("eigen").c_str(), 0666), 0);
    QSignalSpy aktiviert(&erste, &SingleInstance::Aktiviert);
    const pid_t bittsteller = ::fork();
    ASSERT_GE(bittsteller, 0);
    if (bittsteller == 0) {
        AsUser(kFremd);
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignoring, nullptr);
        const sockaddr_un addr = SocketAddress(dir.File("eigen"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
            ::_exit(3);
        if (::write(fd, "NachVorne\n", 10) != 10)
            ::_exit(1);
        pollfd p{fd, POLLIN, 0};
        char answer[8];
        // Cut off (end of file or reset) is the refusal; a time-out is not.
        if (::poll(&p, 1, 5000) <= 0)
            ::_exit(4);
        ::_exit(::read(fd, answer, sizeof answer) > 0 ? 0 : 1);
    }
    int status = 0;
    pid_t fertig = 0;
    QElapsedTimer uhr;
    uhr.start();
    while ((fertig = ::waitpid(bittsteller, &status, WNOHANG)) == 0 && uhr.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(2000);
    }
    if (fertig == 0) {
        ::kill(bittsteller, SIGKILL);
        ::waitpid(bittsteller, nullptr, 0);
    }
    ASSERT_EQ(fertig, bittsteller) << "the child did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user got an answer";
    EXPECT_EQ(aktiviert.count(), 0);
}

} // namespace
} // namespace kalvoran
