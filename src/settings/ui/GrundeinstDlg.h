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
    struct ReconcileResult {
        bool gelesen = false;
        std::string notice;
    };
    using Reconciliation = std::function<ReconcileResult(QWidget* owner)>;
    // The serial devices the system reports (their paths).
    using Devices = std::function<std::vector<std::string>()>;

    GrundeinstDlg(Grundeinst& settings, Reconciliation abgleich, Devices geraete, QWidget* parent = nullptr);

    void reject() override;

private:
    void ShowFields();
    void CodesZeigen();
    void PortSelected(int port);
    void DeviceChanged(const QString& text);
    void SaveDevices();
    void Abgleichen();
    void Suchen();
    void Beenden();
    QString PortText(int port) const;

    Grundeinst& g_;
    Reconciliation reconcile_;
    std::map<int, std::string> devices_; // COM number -> device, as shown
    QLineEdit *ptt_, *lkz_, *okz_, *currency_, *verzeichnis_;
    QCheckBox *vernetzt_, *autosave_;
    QSpinBox* shorten_;
    QComboBox *port_, *device_, *baud_, *trenner_;
    QRadioButton *dde_, *v24_, *v2_, *v3_;
};

} // namespace kalvoran
