#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace kalvoran {

struct Registry;
struct GebDaten;
struct DbTreiber;

// "Eingabefenster": the name of the table the charge export writes.
class ExpTabName final : public QDialog {
    Q_OBJECT
public:
    explicit ExpTabName(QWidget* owner);
    // The name as typed (Windows-1252), empty when the dialog was closed.
    std::string Name() const;

private:
    QLineEdit* field_;
};

// Command 40262 of the charge evaluation window: writes every charge record
// of `geb` into a database table through the program's driver, with
// `window` carrying the progress bar.
void ExportChargesToAccess(QWidget* window, const GebDaten& geb, const DbTreiber& treiber);

// Registers 40262 with the evaluation window, on the charge container and
// the driver given.
void RegisterGebDatenbankExport(Registry& e, const GebDaten& geb, const DbTreiber& treiber);

} // namespace kalvoran
