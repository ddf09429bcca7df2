/*
 * Draws a bar or pie chart whose geometry is already worked out, onto a given painter or into a
 * new RGB image. BalkenMalen and KreisMalen both clear the area first and stop early when the
 * chart carries a hinweis, so text replaces the drawing. DiagrammBild runs the matching
 * calculation for the asked size and passes the result on with the application's font.
 */
#include "evaluation/ui/DiagrammMaler.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include "base/ui/QtText.h"
#include "shell/ui/ShellFont.h"

namespace kalvoran {

namespace {

QRect Rect(const Rechteck& r) {
    // rechts and unten are exclusive, the corners of this QRect inclusive; hence the minus one.
    // oben 5 and unten 8 cover the rows 5, 6 and 7.
    return QRect(QPoint(r.links, r.oben), QPoint(r.rechts - 1, r.unten - 1));
}

QColor Hintergrund() {
    return QGuiApplication::palette().color(QPalette::Window);
}

void HinweisMalen(QPainter& p, int breite, int hoehe, const std::string& hinweis, const QFont& basis) {
    p.setFont(MsSansSerif(basis));
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, breite, hoehe), Qt::AlignCenter | Qt::TextWordWrap, ToQString(hinweis));
}

} // namespace

void BalkenMalen(QPainter& p, const BalkenDiagramm& d, const QFont& basis) {
    p.fillRect(QRect(0, 0, d.breite, d.hoehe), Hintergrund());
    if (!d.hinweis.empty()) {
        HinweisMalen(p, d.breite, d.hoehe, d.hinweis, basis);
        return;
    }
    p.save();
    p.setFont(MsSansSerif(basis));
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    for (const auto& b : d.balken) {
        p.drawText(Rect(b.tlnFeld), flags, ToQString(b.tlnText));
        p.drawText(Rect(b.betragFeld), flags, ToQString(b.betragText));
        p.drawRect(Rect(b.balken));
    }
    p.restore();
}

void KreisMalen(QPainter& p, const KreisDiagramm& d, const QFont& basis) {
    p.fillRect(QRect(0, 0, d.breite, d.hoehe), Hintergrund());
    if (!d.hinweis.empty()) {
        HinweisMalen(p, d.breite, d.hoehe, d.hinweis, basis);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // From here to the restore, ellipses, wall corners and anchors count from the chart's
    // ursprung; the background above was filled in the painter's own coordinates.
    p.translate(d.ursprung.x, d.ursprung.y);
    const auto& farben = KreisFarben();
    auto farbe = [&](int i) {
        const Farbe& f = farben[static_cast<std::size_t>(i) % farben.size()];
        return QColor(f.r, f.g, f.b);
    };
    auto segment = [&](const KreisDiagramm::Segment& s) {
        p.setBrush(farbe(s.farbe));
        // Angles are in sixteenths of a degree, rounded for values of zero or more: 45.05 degrees
        // is 720.8, which becomes 721.
        p.drawPie(Rect(s.ellipse), static_cast<int>(s.startGrad * 16 + 0.5),
                  static_cast<int>(s.spanneGrad * 16 + 0.5));
    };
    // The order boden, waende, oben builds the pie from the bottom up; a layer may cover parts of
    // the one before.
    p.setPen(Qt::black);
    for (const auto& s : d.boden)
        segment(s);
    p.setPen(Qt::NoPen);
    for (const auto& w : d.waende) {
        p.setBrush(farbe(w.farbe));
        QPolygon poly;
        for (const Punkt& e : w.ecken)
            poly << QPoint(e.x, e.y);
        p.drawPolygon(poly);
    }
    p.setPen(Qt::black);
    for (const auto& s : d.oben)
        segment(s);
    p.setFont(MsSansSerif(basis));
    const QFontMetrics fm(p.font());
    for (const auto& b : d.beschriftungen) {
        const QString text = ToQString(b.text);
        const QSize gr = fm.size(0, text);
        const int x = b.rechts ? b.anker.x - gr.width() : b.anker.x;
        // With b.unten the text stands above its anchor: anker.y 100 and height 15 put its top at
        // 85.
        const int y = b.unten ? b.anker.y - gr.height() : b.anker.y;
        p.drawText(QRect(QPoint(x, y), gr), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.restore();
}

QImage DiagrammBild(bool kreis, const std::vector<TlnStatistik>& statistik, QSize groesse) {
    QImage bild(groesse, QImage::Format_RGB32);
    QPainter p(&bild);
    const QFont basis = QGuiApplication::font();
    if (kreis)
        KreisMalen(p, KreisBerechnen(statistik, groesse.width(), groesse.height()), basis);
    else
        BalkenMalen(p, BalkenBerechnen(statistik, groesse.width(), groesse.height()), basis);
    return bild;
}

} // namespace kalvoran
