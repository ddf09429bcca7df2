/*
 * Paints an outlined ellipse with centred text, working out look and visibility afresh from text()
 * on each paint.
 */
#include "shell/ui/MyButt.h"

#include <QPainter>

#include "base/ui/QtText.h"
#include "shell/MyButtAppearance.h"

namespace kalvoran {

MyButt::MyButt(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MyButt::paintEvent(QPaintEvent*) {
    const MyButtDarstellung d = MyButtAusText(FromQString(text()));
    if (!d.zeichnen)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Red sits above bit 15, green in bits 8 to 15, blue below: 0x102030 gives 16, 32, 48.
    const QColor colour(static_cast<int>(d.colour >> 16), static_cast<int>((d.colour >> 8) & 0xFF),
                        static_cast<int>(d.colour & 0xFF));
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(colour);
    // At width 40 the outline runs from x 1 to 38, so both side margins are one pixel.
    p.drawEllipse(rect().adjusted(1, 1, -2, -2));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(d.text));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawEllipse(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace kalvoran
