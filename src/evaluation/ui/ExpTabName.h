#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace kalvoran {

struct Erweiterungen;

// "Eingabefenster": the name of the table the charge export writes.
class ExpTabName final : public QDialog {
    Q_OBJECT
public:
    explicit ExpTabName(QWidget* owner);
    // The name as typed (Windows-1252), empty when the dialog was closed.
    std::string Name() const;

private:
    QLineEdit* feld_;
};

// Command 40262 of the charge evaluation window: writes every charge record
// into a database table, with `fenster` carrying the progress bar.
void ExportChargesToAccess(QWidget* fenster);

// Registers 40262 with the evaluation window.
void GebDatenbankExportRegistrieren(Erweiterungen& e);

} // namespace kalvoran
