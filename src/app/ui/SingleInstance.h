#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QSocketNotifier;

namespace kalvoran {

// One Kalvoran per user: the first instance listens on a local socket; a
// later start finds it there, asks it to come to the front and ends. The
// socket is the platform's own Unix-domain socket code, not QtNetwork, which
// the program would otherwise load at every start for this alone.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // name: the socket's name in the private runtime directory (or, with a
    // "/", its path); by default "instanz", or KALVORAN_INSTANZ. Only a peer
    // of the same user is talked to, on either side.
    explicit SingleInstance(QString name = StandardName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered and was asked to come forward.
    bool ActivateOther();

    // Starts listening; false when the socket cannot be set up (the program
    // then runs without the guard).
    bool Listen();

    // The window that comes to the front on request.
    void SetWindow(QWidget* window) { window_ = window; }

    static QString StandardName();
    // Where the socket lies (empty: no guard, there is no private directory).
    const QString& Pfad() const { return name_; }
    static void ToFront(QWidget* window);

signals:
    void Aktiviert();

private:
    void Connection();
    void ReadRequest(int fd, QSocketNotifier* notifier);

    QString name_;
    int server_ = -1;
    QSocketNotifier* serverNotifier_ = nullptr;
    QPointer<QWidget> window_;
};

} // namespace kalvoran
