#pragma once

#include <QDialog>

class QLineEdit;

namespace kalvoran {

class ConnectionEngine;
struct Grundeinst;

// "Fernabfrage aktivieren": asks for the four-digit release code of the
// remote charge query and keeps it in `FwzKz`. The code is a password: the
// field does not show it.
class FwzKzDlg final : public QDialog {
    Q_OBJECT
public:
    FwzKzDlg(ConnectionEngine& engine, Grundeinst& settings, QWidget* parent = nullptr);

    void Send();
    void reject() override;

private:
    ConnectionEngine& engine_;
    Grundeinst& settings_;
    QLineEdit* code_ = nullptr;
};

} // namespace kalvoran
