#include "app/ui/SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/LocalSocket.h"
#include "platform/RuntimeDir.h"

namespace kalvoran {
namespace {
constexpr char kToFront[] = "NachVorne\n";
constexpr char kAnswer[] = "ok\n";
constexpr int kWaitMs = 1000;

// A bare name would be a socket in /tmp, where another user can listen
// first and swallow every start: the socket lies in the private runtime
// directory (mode 0700) instead. Empty when there is none: no guard then.
QString SocketPfad(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return name;
    const std::string dir = platform::RuntimeDir();
    if (dir.empty())
        return {};
    return QFile::decodeName(QByteArray::fromStdString(dir)) + QLatin1Char('/') + name;
}

std::string Native(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

// Waits up to timeoutMs for something to read (or the end); true when it came.
bool WaitReadable(int fd, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto ende = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Clock::now()).count();
        if (rest <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(rest));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}
} // namespace

QString SingleInstance::StandardName() {
    const QByteArray env = qgetenv("KALVORAN_INSTANZ");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("instanz");
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(SocketPfad(name)) {}

SingleInstance::~SingleInstance() {
    // The notifiers of open connections are still children (a finished one
    // has left, see ReadRequest): their sockets end with this object.
    for (QSocketNotifier* n : findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
        if (n != serverNotifier_)
            ::close(static_cast<int>(n->socket()));
    }
    if (server_ >= 0) {
        ::close(server_);
        // Nobody listens at the name any more: the next start takes it over.
        ::unlink(Native(name_).c_str());
    }
}

bool SingleInstance::ActivateOther() {
    if (name_.isEmpty())
        return false;
    const int fd = platform::ConnectLocal(Native(name_));
    if (fd < 0)
        return false;
    // Only an instance of this user may take the start over.
    if (!platform::PeerIsSameUser(fd)) {
        ::close(fd);
        return false;
    }
    platform::WriteAll(fd, reinterpret_cast<const std::uint8_t*>(kToFront), std::strlen(kToFront), kWaitMs);
    // Wait for the first instance to take the request before ending.
    WaitReadable(fd, kWaitMs);
    ::close(fd);
    return true;
}

bool SingleInstance::Listen() {
    if (name_.isEmpty())
        return false;
    const std::string pfad = Native(name_);
    server_ = platform::ListenLocal(pfad, nullptr);
    if (server_ < 0) {
        // A socket left behind by an instance that ended abnormally (this is
        // called only once nobody answered there). Only a socket is removed.
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            ::unlink(pfad.c_str());
        server_ = platform::ListenLocal(pfad, nullptr);
    }
    if (server_ < 0)
        return false;
    serverNotifier_ = new QSocketNotifier(server_, QSocketNotifier::Read, this);
    connect(serverNotifier_, &QSocketNotifier::activated, this, &SingleInstance::Connection);
    return true;
}

void SingleInstance::ToFront(QWidget* window) {
    if (!window)
        return;
    // Restored to the state it was minimised from (maximised stays maximised).
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void SingleInstance::Connection() {
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Only this user may ask the window to come forward.
        if (!platform::PeerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, fd, notifier] { ReadRequest(fd, notifier); });
    }
}

void SingleInstance::ReadRequest(int fd, QSocketNotifier* notifier) {
    char puffer[256];
    QByteArray gelesen;
    bool ende = false;
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n > 0) {
            gelesen.append(puffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ende = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    if (gelesen.contains(QByteArrayLiteral("NachVorne"))) {
        ToFront(window_);
        platform::WriteAll(fd, reinterpret_cast<const std::uint8_t*>(kAnswer), std::strlen(kAnswer), kWaitMs);
        emit Aktiviert();
    }
    if (ende) {
        notifier->setEnabled(false);
        ::close(fd);
        notifier->setParent(nullptr);
        notifier->deleteLater();
    }
}

} // namespace kalvoran
