/*
 * Runs a splitter drag as a small state machine whose state is the line widget: it exists from
 * Start to Ende, and Ziehen moves it. Start stores the window's width and the free height, which
 * the later calls reuse, so a resize during the drag is not noticed. The panes stay put until
 * Ende.
 */
#include "shell/ui/SplitterSteuerung.h"
#include "shell/ui/Ressourcen.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "shell/Splitter.h"

namespace kalvoran {

QCursor SplitterSteuerung::Cursor() {
    RessourcenLaden();
    const QPixmap bild(QStringLiteral(":/icons/cursors/splitter.png"));
    return bild.isNull() ? QCursor(Qt::SplitHCursor) : QCursor(bild, 15, 15);
}

SplitterSteuerung::SplitterSteuerung() = default;

SplitterSteuerung::~SplitterSteuerung() {
    delete linie_;
}

void SplitterSteuerung::LinieZeigen() {
    linie_->setGeometry(position_, oben_, 2, hoehe_);
    linie_->raise();
    linie_->show();
}

void SplitterSteuerung::Start(QWidget* fenster, int mausX, int obenAbstand, int untenAbstand) {
    fenster->setCursor(Cursor());
    // With the grab, moves and the release reach the window even when the pointer has left it.
    fenster->grabMouse();
    const QRect client = fenster->rect();
    oben_ = obenAbstand;
    hoehe_ = client.height() - obenAbstand - untenAbstand;
    breite_ = client.width();
    position_ = SplitterLinie(mausX, breite_);
    // A second Start without an Ende replaces the old line instead of leaving two.
    delete linie_;
    // A dark bar stands in for the inverted line of the system.
    linie_ = new QWidget(fenster);
    linie_->setObjectName(QStringLiteral("SplitterLinie"));
    linie_->setAutoFillBackground(true);
    QPalette pal = linie_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    linie_->setPalette(pal);
    linie_->setAttribute(Qt::WA_TransparentForMouseEvents);
    LinieZeigen();
}

void SplitterSteuerung::Ziehen(QWidget* fenster, QPoint maus) {
    // Without a drag this only handles hovering; the cursor stays normal while some widget holds
    // the mouse.
    if (!linie_) {
        if (heiss_.contains(maus) && !QWidget::mouseGrabber())
            fenster->setCursor(Cursor());
        else
            fenster->unsetCursor();
        return;
    }
    position_ = SplitterLinie(maus.x(), breite_);
    LinieZeigen();
}

void SplitterSteuerung::Ende(QWidget* fenster, int mausX, QWidget* links, QWidget* rechts) {
    if (!linie_)
        return;
    delete linie_;
    linie_ = nullptr;
    // Computed from the release position, so the result does not depend on the last Ziehen.
    const SplitterPanes s = SplitterEnde(mausX, breite_);
    position_ = s.p;
    fenster->releaseMouse();
    fenster->unsetCursor();
    if (links)
        links->setGeometry(0, oben_, s.linksBreite, hoehe_);
    if (rechts)
        rechts->setGeometry(s.rechtsX, oben_, s.rechtsBreite, hoehe_);
    // The hot zone moves with the splitter: for p = 200 it covers columns 200 to 202, as QRect's
    // right edge is inclusive. Top and bottom stay as set.
    heiss_.setLeft(s.p);
    heiss_.setRight(s.p + 2);
}

} // namespace kalvoran
