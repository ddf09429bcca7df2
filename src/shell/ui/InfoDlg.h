#pragma once

#include <QDialog>

class QLineEdit;

namespace kalvoran {

// "Info über ...": program icon, name and version, and the operating system's
// version, on a blue gradient of concentric squares.
class InfoDlg final : public QDialog {
    Q_OBJECT
public:
    explicit InfoDlg(QWidget* owner);
    QString SystemZeile() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLineEdit* system_;
};

// The operating-system line of the running system.
QString RunningSystem();

} // namespace kalvoran
