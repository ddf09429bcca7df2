#pragma once

#include <QDialog>
#include <vector>

#include "pbx/ops/SpeedDial.h"

namespace kalvoran {

class Telefonbuch;

// What the speed-dial read found: position, speed-dial number, number and the
// phone-book name where the phone book knows the number. Offers to give the
// matching phone-book entries these speed-dial numbers; nothing changes
// without the user's yes. Result 1 when the phone book was changed.
class SpeedDialResultDlg final : public QDialog {
    Q_OBJECT
public:
    SpeedDialResultDlg(Telefonbuch& buch, std::vector<SpeedDialPosition> gelesen, bool vollstaendig,
                       QWidget* parent = nullptr);

private:
    void Uebernehmen();

    Telefonbuch& book_;
    std::vector<SpeedDialPosition> gelesen_;
    int differing_ = 0;
};

} // namespace kalvoran
