/*
 * Runs a splitter drag: Start grabs the mouse and creates a line widget, Ziehen moves it, and Ende
 * removes it and places the panes. line_ doubles as the drag state, so while it is null Ziehen
 * just sets the hover cursor and Ende does nothing. The geometry measured in Start holds for the
 * whole drag.
 */
#include "shell/ui/SplitterControl.h"
#include "shell/ui/Resources.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "shell/Splitter.h"

namespace kalvoran {

QCursor SplitterControl::Cursor() {
    LoadResources();
    const QPixmap image(QStringLiteral(":/icons/cursors/splitter.png"));
    return image.isNull() ? QCursor(Qt::SplitHCursor) : QCursor(image, 15, 15);
}

SplitterControl::SplitterControl() = default;

SplitterControl::~SplitterControl() {
    delete line_;
}

void SplitterControl::ShowLine() {
    line_->setGeometry(position_, top_, 2, height_);
    line_->raise();
    line_->show();
}

void SplitterControl::Start(QWidget* window, int mausX, int obenAbstand, int untenAbstand) {
    window->setCursor(Cursor());
    window->grabMouse();
    const QRect client = window->rect();
    top_ = obenAbstand;
    height_ = client.height() - obenAbstand - untenAbstand;
    width_ = client.width();
    position_ = SplitterLine(mausX, width_);
    // A Start without an Ende in between must not leave the old line behind.
    delete line_;
    // A dark bar stands in for the inverted line of the system.
    line_ = new QWidget(window);
    line_->setObjectName(QStringLiteral("SplitterLinie"));
    line_->setAutoFillBackground(true);
    QPalette pal = line_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    line_->setPalette(pal);
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ShowLine();
}

void SplitterControl::Ziehen(QWidget* window, QPoint mouse) {
    if (!line_) {
        if (hot_.contains(mouse) && !QWidget::mouseGrabber())
            window->setCursor(Cursor());
        else
            window->unsetCursor();
        return;
    }
    position_ = SplitterLine(mouse.x(), width_);
    ShowLine();
}

void SplitterControl::Ende(QWidget* window, int mausX, QWidget* links, QWidget* right) {
    if (!line_)
        return;
    delete line_;
    line_ = nullptr;
    // Works from the release position, not from the last line position, so a release without a
    // preceding move still counts.
    const SplitterPanes s = SplitterEnde(mausX, width_);
    position_ = s.p;
    window->releaseMouse();
    window->unsetCursor();
    if (links)
        links->setGeometry(0, top_, s.leftWidth, height_);
    if (right)
        right->setGeometry(s.rightX, top_, s.rightWidth, height_);
    hot_.setLeft(s.p);
    // QRect's right edge is inclusive: for p 200 the hot area covers columns 200 to 202. Top and
    // bottom stay as SetHotRect left them.
    hot_.setRight(s.p + 2);
}

} // namespace kalvoran
