/*
 * Draws a status bar whose five parts share one row of right edges, kanten_. Layout computes the
 * edges from the bar's width and the measured texts, and TeilRechteck derives each part's
 * rectangle from them for both painting and partial updates. Link state and clock live in
 * zustand_, which the timer advances through UhrTakt. While einfach_ is set, paintEvent shows the
 * menu help alone; clearing it brings back the parts with their current contents.
 */
#include "shell/ui/StatusLeiste.h"
#include "shell/ui/Ressourcen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "base/Clock.h"
#include "base/ui/QtText.h"
#include "shell/ui/ShellFont.h"

namespace kalvoran {
QString LinkIconPfad(int iconId) {
    RessourcenLaden();
    switch (iconId) {
    case kIconLink1:
        return QStringLiteral(":/icons/link_on.png");
    case kIconLink2:
        return QStringLiteral(":/icons/link_off.png");
    default:
        return QStringLiteral(":/icons/link_offline.png");
    }
}

StatusLeiste::StatusLeiste(QWidget* hauptFenster) : QStatusBar(hauptFenster), hauptFenster_(hauptFenster) {
    setObjectName(QStringLiteral("id1002"));
    // The grip of our own sits in the clock part, as with the system's bar.
    setSizeGripEnabled(false);
    griff_ = new QSizeGrip(this);
    uhr_.setObjectName(QStringLiteral("timer1003"));
    uhr_.setInterval(1000);
    connect(&uhr_, &QTimer::timeout, this, &StatusLeiste::UhrTakt);
    // Needs griff_, whose width it adds, and starts the timer; the UhrTakt below then sets the
    // time without waiting a second.
    Layout();
    UhrTakt();
}

QSize StatusLeiste::sizeHint() const {
    const QFontMetrics fm(font());
    return {QStatusBar::sizeHint().width(), std::max(fm.height() + 8, 22)};
}

QSize StatusLeiste::minimumSizeHint() const {
    // The bar asks for no minimum width, just for its height.
    return {0, sizeHint().height()};
}

void StatusLeiste::Layout() {
    const QFontMetrics fm(hauptFenster_ ? hauptFenster_->font() : font());
    StatusTextBreiten b;
    b.o0 = fm.horizontalAdvance(QStringLiteral("O0"));
    b.zeichen32 = fm.averageCharWidth() * 32;
    b.uhrzeit = fm.horizontalAdvance(QStringLiteral("Uhrzeit:"));
    b.zeit = fm.horizontalAdvance(QStringLiteral("00:00:00"));
    // The grip overlies the right end of the clock part, so its width is added to keep it off the
    // digits.
    b.zeit += griff_->sizeHint().width();
    kanten_ = StatusbarKanten(width(), b);
    zustand_.Layout();
    uhr_.start();
    update();
}

void StatusLeiste::resizeEvent(QResizeEvent* e) {
    QStatusBar::resizeEvent(e);
    const QSize g = griff_->sizeHint();
    griff_->setGeometry(width() - g.width(), height() - g.height(), g.width(), g.height());
    // kanten_ is computed from width(), so a new width needs new edges.
    Layout();
}

void StatusLeiste::LinkAnzeige(const std::string* text, bool blinken) {
    zustand_.LinkAnzeige(text, blinken);
    update();
}

void StatusLeiste::UhrTakt() {
    zustand_.UhrTakt(CurrentClock().Now());
    update(TeilRechteck(1));
    update(TeilRechteck(4));
}

void StatusLeiste::MenuHilfe(const QString& text) {
    einfach_ = true;
    einfachText_ = text;
    update();
}

void StatusLeiste::MenuHilfeEnde() {
    einfach_ = false;
    einfachText_.clear();
    update();
}

void StatusLeiste::SetzeText(const QString& text) {
    text0_ = text;
    update();
}

// teil indexes kanten_, so it must lie in 0 to 4. Part 0 starts at 0, the others two pixels past
// the preceding edge: edges 80 and 110 make part 1 span columns 82 to 109.
QRect StatusLeiste::TeilRechteck(int teil) const {
    const int links = teil == 0 ? 0 : kanten_[static_cast<std::size_t>(teil - 1)] + 2;
    const int rechts = kanten_[static_cast<std::size_t>(teil)];
    return QRect(QPoint(links, 2), QPoint(rechts - 1, height() - 2));
}

void StatusLeiste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    const QFontMetrics fm(font());
    auto textIn = [&](const QRect& r, const QString& t) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(t, Qt::ElideRight, r.width() - 6));
    };
    if (einfach_) {
        textIn(QRect(0, 2, width() - 1, height() - 4), einfachText_);
        return;
    }
    textIn(TeilRechteck(0), text0_);
    // Part 0 has no frame, so the loop starts at 1.
    for (int teil = 1; teil < 5; ++teil) {
        const QRect r = TeilRechteck(teil);
        // Parts 1 and 3 are raised, 2 and 4 sunken, as the system draws them.
        qDrawShadePanel(&p, r, pal, teil == 2 || teil == 4, 1);
    }
    const QRect r1 = TeilRechteck(1);
    const QPixmap icon(LinkIconPfad(zustand_.Icon()));
    if (!icon.isNull()) {
        const QSize s = QSize(16, 16);
        // Centres the icon: in a part 28 wide, (28 - 16) / 2 puts it 6 pixels in.
        p.drawPixmap(
            QRect(QPoint(r1.left() + (r1.width() - s.width()) / 2, r1.top() + (r1.height() - s.height()) / 2),
                  s),
            icon);
    }
    const QRect r2 = TeilRechteck(2);
    const QString teil2 = ToQString(zustand_.Teil2());
    if (zustand_.Teil2Rot()) {
        // Inset by one pixel so that the fill spares the sunken frame drawn above.
        const QRect innen = r2.adjusted(1, 1, -1, -1);
        p.fillRect(innen, QColor(255, 0, 0));
        p.setFont(MsSansSerif(font()));
        p.setPen(Qt::black);
        // Long text wraps here, whereas textIn cuts it to one line with an ellipsis.
        p.drawText(innen.adjusted(3, 0, -2, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, teil2);
        // Undoes MsSansSerif for the parts below, whose text is elided with the metrics of font().
        p.setFont(font());
    } else {
        textIn(r2, teil2);
    }
    textIn(TeilRechteck(3), QStringLiteral("Uhrzeit:"));
    textIn(TeilRechteck(4), ToQString(zustand_.Uhr()));
}

} // namespace kalvoran
