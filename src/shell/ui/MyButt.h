#pragma once

#include <QAbstractButton>

namespace kalvoran {

// The small elliptic push button of the filter dialog. Its text's last
// character picks the colour ("S" red, "W" grey, otherwise light yellow) and
// is not shown; a text starting with a blank paints nothing. It clicks on
// release of the left button over it or of the space bar.
class MyButt final : public QAbstractButton {
    Q_OBJECT
public:
    explicit MyButt(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 22}; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace kalvoran
