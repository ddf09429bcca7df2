/*
 * Paints a finished bar or pie chart geometry with QPainter, or into a new image. Both painters
 * first fill the chart's area with the window colour; a chart with a notice shows that text alone,
 * centred, and the painter returns before any shape. ChartImage chooses ComputePie or ComputeBars,
 * then hands the result to the matching painter.
 */
#include "evaluation/ui/ChartPainter.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include "base/ui/QtText.h"
#include "shell/ui/ShellFont.h"

namespace kalvoran {

namespace {

// Rectangle's right and bottom lie one past the last pixel, while a QRect built from two points
// includes both corners. With links 10 and right 20 the result runs from 10 to 19, so it is 10
// wide.
QRect Rect(const Rectangle& r) {
    return QRect(QPoint(r.links, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QColor Background() {
    return QGuiApplication::palette().color(QPalette::Window);
}

void PaintNotice(QPainter& p, int width, int height, const std::string& notice, const QFont& basis) {
    p.setFont(MsSansSerif(basis));
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWordWrap, ToQString(notice));
}

} // namespace

void PaintBars(QPainter& p, const BarChart& d, const QFont& basis) {
    p.fillRect(QRect(0, 0, d.width, d.height), Background());
    if (!d.notice.empty()) {
        PaintNotice(p, d.width, d.height, d.notice, basis);
        return;
    }
    p.save();
    p.setFont(MsSansSerif(basis));
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    for (const auto& b : d.bars) {
        p.drawText(Rect(b.tlnField), flags, ToQString(b.tlnText));
        p.drawText(Rect(b.betragField), flags, ToQString(b.betragText));
        p.drawRect(Rect(b.bars));
    }
    p.restore();
}

void PaintPie(QPainter& p, const PieChart& d, const QFont& basis) {
    p.fillRect(QRect(0, 0, d.width, d.height), Background());
    if (!d.notice.empty()) {
        PaintNotice(p, d.width, d.height, d.notice, basis);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(d.origin.x, d.origin.y);
    const auto& farben = PieColours();
    auto colour = [&](int i) {
        // The index wraps round the palette: with a palette of 8 entries, index 9 takes entry 1.
        const Colour& f = farben[static_cast<std::size_t>(i) % farben.size()];
        return QColor(f.r, f.g, f.b);
    };
    auto segment = [&](const PieChart::Segment& s) {
        p.setBrush(colour(s.colour));
        // drawPie counts in sixteenths of a degree; adding 0.5 before the cast rounds to the
        // nearest one: 10.1 degrees gives 161.6, then 162.
        p.drawPie(Rect(s.ellipse), static_cast<int>(s.startGrad * 16 + 0.5),
                  static_cast<int>(s.spanDegrees * 16 + 0.5));
    };
    p.setPen(Qt::black);
    for (const auto& s : d.floor)
        segment(s);
    // Walls go over the floor and under the top, as later paint covers earlier; without a pen no
    // outline shows between neighbouring wall pieces.
    p.setPen(Qt::NoPen);
    for (const auto& w : d.walls) {
        p.setBrush(colour(w.colour));
        QPolygon poly;
        for (const Punkt& e : w.corners)
            poly << QPoint(e.x, e.y);
        p.drawPolygon(poly);
    }
    p.setPen(Qt::black);
    for (const auto& s : d.top)
        segment(s);
    p.setFont(MsSansSerif(basis));
    const QFontMetrics fm(p.font());
    for (const auto& b : d.labels) {
        const QString text = ToQString(b.text);
        const QSize gr = fm.size(0, text);
        // With b.right set the text ends at the anchor: anchor 200 and width 60 start it at 140.
        const int x = b.right ? b.anchor.x - gr.width() : b.anchor.x;
        const int y = b.bottom ? b.anchor.y - gr.height() : b.anchor.y;
        p.drawText(QRect(QPoint(x, y), gr), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.restore();
}

QImage ChartImage(bool kreis, const std::vector<TlnStatistik>& statistik, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const QFont basis = QGuiApplication::font();
    if (kreis)
        PaintPie(p, ComputePie(statistik, size.width(), size.height()), basis);
    else
        PaintBars(p, ComputeBars(statistik, size.width(), size.height()), basis);
    return image;
}

} // namespace kalvoran
