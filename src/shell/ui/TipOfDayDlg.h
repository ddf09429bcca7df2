#pragma once

#include <QDialog>

#include "shell/TipOfTheDay.h"

class QCheckBox;
class QFrame;

namespace kalvoran {

// "Tip des Tages": a painted tip area with the bulb in a grey strip and a
// heading band, the check box for the start, "Nächster Tip" and "Beenden".
class TipOfDayDlg final : public QDialog {
    Q_OBJECT
public:
    // tips has been loaded; tipOfDay is the state of the check box.
    TipOfDayDlg(QWidget* owner, TipOfTheDay& tips, bool tipOfDay);

    // Shows the next tip.
    void NaechsterTip();
    const QString& Shown() const { return text_; }
    bool TipsAtStart() const;
    // The area the tip is painted in (the placeholder's rectangle).
    QRect TipArea() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TipOfTheDay& tips_;
    QFrame* platzhalter_;
    QCheckBox* atStart_;
    QString text_;
};

// Shows the tip of the day when the tip file exists; afterwards TipOfDayNr
// and TipOfDay hold the dialog's result.
void TipAnzeigen(QWidget* owner);

} // namespace kalvoran
