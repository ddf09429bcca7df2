#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "settings/Grundeinst.h"

class QCheckBox;
class QSpinBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kalvoran {

// The basic settings dialog "Grundeinstellungen". It edits the settings
// object in place; "Beenden" takes the fields over (result 1), the close box
// discards them (result 0), but what "Abgleichen" and "<< Suchen" stored
// stays. Nothing is written to the ini file here, except the device a COM
// port stands for (section "Com"), which the link reads at every start.
class GrundeinstDlg final : public QDialog {
    Q_OBJECT
public:
    // What the location read (operation 8, run in the operation dialog)
    // brought: whether the exchange answered all three questions, and a note
    // for the user (a code that had to be cut) or an empty text.
    struct AbgleichErgebnis {
        bool gelesen = false;
        std::string hinweis;
    };
    using Abgleich = std::function<AbgleichErgebnis(QWidget* owner)>;
    // The serial devices the system reports (their paths).
    using Geraete = std::function<std::vector<std::string>()>;

    GrundeinstDlg(Grundeinst& settings, Abgleich abgleich, Geraete geraete, QWidget* parent = nullptr);

    void reject() override;

private:
    void FelderZeigen();
    void CodesZeigen();
    void PortGewaehlt(int port);
    void GeraetGeaendert(const QString& text);
    void GeraeteSpeichern();
    void Abgleichen();
    void Suchen();
    void Beenden();
    QString PortText(int port) const;

    Grundeinst& g_;
    Abgleich abgleich_;
    std::map<int, std::string> geraete_; // COM number -> device, as shown
    QLineEdit *ptt_, *lkz_, *okz_, *waehrung_, *verzeichnis_;
    QCheckBox *vernetzt_, *autosave_;
    QSpinBox* kuerzen_;
    QComboBox *port_, *geraet_, *baud_, *trenner_;
    QRadioButton *dde_, *v24_, *v2_, *v3_;
};

} // namespace kalvoran
