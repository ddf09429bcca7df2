/*
 * Paints a five-part status bar from stored values: Layout turns text widths into edges_, PartRect
 * turns edges_ into rectangles, and paintEvent fills these from state_ and text0_. The setters
 * change state and call update(), so the drawing itself happens later in paintEvent. A one-second
 * timer drives UhrTakt. Menu help sets simple_, which makes paintEvent draw one field and skip the
 * parts, whose contents stay intact meanwhile.
 */
#include "shell/ui/StatusBar.h"
#include "shell/ui/Resources.h"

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
    LoadResources();
    switch (iconId) {
    case kIconLink1:
        return QStringLiteral(":/icons/link_on.png");
    case kIconLink2:
        return QStringLiteral(":/icons/link_off.png");
    default:
        return QStringLiteral(":/icons/link_offline.png");
    }
}

StatusBar::StatusBar(QWidget* hauptFenster) : QStatusBar(hauptFenster), mainWindow_(hauptFenster) {
    setObjectName(QStringLiteral("id1002"));
    // The grip of our own sits in the clock part, as with the system's bar.
    setSizeGripEnabled(false);
    // Must exist before Layout, which adds its width to the clock part.
    grip_ = new QSizeGrip(this);
    uhr_.setObjectName(QStringLiteral("timer1003"));
    uhr_.setInterval(1000);
    connect(&uhr_, &QTimer::timeout, this, &StatusBar::UhrTakt);
    Layout();
    // Fills in the time now; the timer's first tick is a second away.
    UhrTakt();
}

QSize StatusBar::sizeHint() const {
    const QFontMetrics fm(font());
    // A font height of 17 gives 25; one of 12 would give 20 and is raised to 22.
    return {QStatusBar::sizeHint().width(), std::max(fm.height() + 8, 22)};
}

QSize StatusBar::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void StatusBar::Layout() {
    const QFontMetrics fm(mainWindow_ ? mainWindow_->font() : font());
    StatusTextWidths b;
    b.o0 = fm.horizontalAdvance(QStringLiteral("O0"));
    b.chars32 = fm.averageCharWidth() * 32;
    b.uhrzeit = fm.horizontalAdvance(QStringLiteral("Uhrzeit:"));
    b.time = fm.horizontalAdvance(QStringLiteral("00:00:00"));
    b.time += grip_->sizeHint().width();
    edges_ = StatusbarEdges(width(), b);
    state_.Layout();
    // Starting a running timer restarts its interval, so the next tick comes a full second after
    // each Layout.
    uhr_.start();
    update();
}

void StatusBar::resizeEvent(QResizeEvent* e) {
    QStatusBar::resizeEvent(e);
    const QSize g = grip_->sizeHint();
    grip_->setGeometry(width() - g.width(), height() - g.height(), g.width(), g.height());
    Layout();
}

void StatusBar::LinkAnzeige(const std::string* text, bool blinken) {
    state_.LinkAnzeige(text, blinken);
    update();
}

void StatusBar::UhrTakt() {
    state_.UhrTakt(CurrentClock().Now());
    // Invalidates just the icon and the clock, sparing the other parts a repaint each second.
    update(PartRect(1));
    update(PartRect(4));
}

void StatusBar::MenuHilfe(const QString& text) {
    simple_ = true;
    simpleText_ = text;
    update();
}

void StatusBar::MenuHilfeEnde() {
    simple_ = false;
    simpleText_.clear();
    update();
}

void StatusBar::SetText(const QString& text) {
    text0_ = text;
    update();
}

// teil runs from 0 to 4. Two pixels separate the parts: with edges 100 and 130, part 1 covers
// columns 102 to 129, since a QRect built from two points includes both.
QRect StatusBar::PartRect(int teil) const {
    const int links = teil == 0 ? 0 : edges_[static_cast<std::size_t>(teil - 1)] + 2;
    const int right = edges_[static_cast<std::size_t>(teil)];
    return QRect(QPoint(links, 2), QPoint(right - 1, height() - 2));
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    const QFontMetrics fm(font());
    auto textIn = [&](const QRect& r, const QString& t) {
        p.setPen(pal.color(QPalette::WindowText));
        // The 4 pixels on the left and 2 on the right are the 6 taken off the eliding width.
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fm.elidedText(t, Qt::ElideRight, r.width() - 6));
    };
    if (simple_) {
        textIn(QRect(0, 2, width() - 1, height() - 4), simpleText_);
        return;
    }
    textIn(PartRect(0), text0_);
    for (int teil = 1; teil < 5; ++teil) {
        const QRect r = PartRect(teil);
        // Parts 1 and 3 are raised, 2 and 4 sunken, as the system draws them.
        qDrawShadePanel(&p, r, pal, teil == 2 || teil == 4, 1);
    }
    const QRect r1 = PartRect(1);
    const QPixmap icon(LinkIconPfad(state_.Icon()));
    if (!icon.isNull()) {
        const QSize s = QSize(16, 16);
        p.drawPixmap(
            QRect(QPoint(r1.left() + (r1.width() - s.width()) / 2, r1.top() + (r1.height() - s.height()) / 2),
                  s),
            icon);
    }
    const QRect r2 = PartRect(2);
    const QString teil2 = ToQString(state_.Part2());
    if (state_.Part2Red()) {
        // Leaves the one-pixel shade frame visible around the red.
        const QRect innen = r2.adjusted(1, 1, -1, -1);
        p.fillRect(innen, QColor(255, 0, 0));
        p.setFont(MsSansSerif(font()));
        p.setPen(Qt::black);
        p.drawText(innen.adjusted(3, 0, -2, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, teil2);
        // textIn elides with the metrics of font(), so the parts after this one need that font
        // back.
        p.setFont(font());
    } else {
        textIn(r2, teil2);
    }
    textIn(PartRect(3), QStringLiteral("Uhrzeit:"));
    textIn(PartRect(4), ToQString(state_.Uhr()));
}

} // namespace kalvoran
