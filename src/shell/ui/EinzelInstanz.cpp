#include "shell/ui/EinzelInstanz.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <unistd.h>

namespace kalvoran {
namespace {
const QByteArray kNachVorne = QByteArrayLiteral("NachVorne\n");
}

QString EinzelInstanz::StandardName() {
    const QByteArray env = qgetenv("KALVORAN_INSTANZ");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("Kalvoran-%1").arg(static_cast<qulonglong>(::getuid()));
}

EinzelInstanz::EinzelInstanz(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

EinzelInstanz::~EinzelInstanz() = default;

bool EinzelInstanz::AndereAktivieren() {
    QLocalSocket s;
    s.connectToServer(name_);
    if (!s.waitForConnected(1000))
        return false;
    s.write(kNachVorne);
    s.waitForBytesWritten(1000);
    // Wait for the first instance to take the request before ending.
    s.waitForReadyRead(1000);
    s.disconnectFromServer();
    return true;
}

bool EinzelInstanz::Lauschen() {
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
