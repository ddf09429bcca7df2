/*
 * Checks how a second program start finds a running first one and brings its window back, and how
 * a socket file left by a dead instance is handled. An instance first tries AndereAktivieren and
 * calls Lauschen only when nobody answered.
 */
#include "shell/ui/EinzelInstanz.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

// The process id separates parallel test runs, the random number the calls within one run.
QString EindeutigerName() {
    return QStringLiteral("KalvoranTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
}

TEST(EinzelInstanz, SecondStartRestoresTheFirstWindow) {
    EinzelInstanz niemand(EindeutigerName());
    EXPECT_FALSE(niemand.AndereAktivieren());
    // A window minimised from its maximised state comes back maximised.
    for (const bool maximiert : {false, true}) {
        SCOPED_TRACE(maximiert ? "maximised" : "normal");
        const QString name = EindeutigerName();
        EinzelInstanz erste(name);
        ASSERT_TRUE(erste.Lauschen());
        QWidget fenster;
        if (maximiert)
            fenster.showMaximized();
        else
            fenster.show();
        fenster.showMinimized();
        erste.SetzeFenster(&fenster);
        QSignalSpy aktiviert(&erste, &EinzelInstanz::Aktiviert);

        EinzelInstanz zweite(name);
        EXPECT_TRUE(zweite.AndereAktivieren());
        // Both instances live in this thread, so the first can react only while wait() runs the
        // event loop.
        ASSERT_TRUE(aktiviert.wait(3000));
        EXPECT_FALSE(fenster.isMinimized());
        EXPECT_TRUE(fenster.isVisible());
        EXPECT_EQ(fenster.isMaximized(), maximiert);
    }
}

// An instance that ended abnormally leaves its socket file: bound, nobody
// listening. The next start finds nobody there, takes the name over, and a
// start after it reaches it.
TEST(EinzelInstanz, SocketLeftBehindIsTakenOver) {
    const QString name = EindeutigerName();
    // Has to be the path the instance itself uses for this name; otherwise the leftover file would
    // not be in its way.
    const QByteArray pfad = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly less, so that the zero-filled structure still ends the path with a null byte.
    ASSERT_LT(static_cast<std::size_t>(pfad.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, pfad.constData(), static_cast<std::size_t>(pfad.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    ::close(fd);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.constData(), &st), 0);
    ASSERT_TRUE(S_ISSOCK(st.st_mode)) << "the socket is left behind";

    EinzelInstanz neu(name);
    EXPECT_FALSE(neu.AndereAktivieren());
    ASSERT_TRUE(neu.Lauschen());
    EinzelInstanz danach(name);
    EXPECT_TRUE(danach.AndereAktivieren());
}

} // namespace
} // namespace kalvoran
