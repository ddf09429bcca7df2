#pragma once

#include <QFileDialog>
#include <string>

namespace kalvoran {

// The data-directory chooser "Daten Directory": a directory that does not
// exist is refused with "Angegebenes Direktory existiert nicht" and the
// chooser stays open.
class VerzeichnisDialog final : public QFileDialog {
    Q_OBJECT
public:
    explicit VerzeichnisDialog(QWidget* owner);
    void accept() override;
    // The directory the user chose; empty until accepted.
    QString Chosen() const { return chosen_; }

private:
    QString chosen_;
};

// On acceptance copies the chosen directory (with a trailing separator, as
// WorkPath keeps it) into ziel; otherwise ziel stays. True when accepted.
bool VerzeichnisWaehlen(QWidget* owner, std::string& ziel);

} // namespace kalvoran
