#include "app/EinzelInstanz.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "platform/LocalSocket.h"
#include "platform/RuntimeDir.h"

namespace kalvoran {
namespace {
const QByteArray kNachVorne = QByteArrayLiteral("NachVorne\n");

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
} // namespace

QString EinzelInstanz::StandardName() {
    const QByteArray env = qgetenv("KALVORAN_INSTANZ");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("instanz");
}

EinzelInstanz::EinzelInstanz(QString name, QObject* parent) : QObject(parent), name_(SocketPfad(name)) {}

EinzelInstanz::~EinzelInstanz() = default;

bool EinzelInstanz::AndereAktivieren() {
    if (name_.isEmpty())
        return false;
    QLocalSocket s;
    s.connectToServer(name_);
    if (!s.waitForConnected(1000))
        return false;
    // Only an instance of this user may take the start over.
    if (!platform::PeerIsSameUser(static_cast<int>(s.socketDescriptor()))) {
        s.abort();
        return false;
    }
    s.write(kNachVorne);
    s.waitForBytesWritten(1000);
    // Wait for the first instance to take the request before ending.
    s.waitForReadyRead(1000);
    s.disconnectFromServer();
    return true;
}

bool EinzelInstanz::Lauschen() {
    if (name_.isEmpty())
        return false;
    server_ = new QLocalServer(this);
    // Only this user may ask the window to come forward.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &EinzelInstanz::Verbindung);
    if (server_->listen(name_))
        return true;
    // A socket left behind by an instance that ended abnormally.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void EinzelInstanz::NachVorne(QWidget* fenster) {
    if (!fenster)
        return;
    // Restored to the state it was minimised from (maximised stays maximised).
    if (fenster->isMinimized())
        fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void EinzelInstanz::Verbindung() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (!platform::PeerIsSameUser(static_cast<int>(s->socketDescriptor()))) {
            s->abort();
            s->deleteLater();
            continue;
        }
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->readAll().contains(kNachVorne.trimmed()))
                return;
            NachVorne(fenster_);
            s->write("ok\n");
            emit Aktiviert();
        });
    }
}

} // namespace kalvoran
