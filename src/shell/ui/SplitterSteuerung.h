#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kalvoran {

// The vertical splitter of a two-pane window: the window's mouse handlers
// call Start, Ziehen and Ende. The line (2 pixels) follows the mouse within
// 50 pixels of either edge; at the end the panes are moved.
class SplitterSteuerung final {
public:
    SplitterSteuerung();
    ~SplitterSteuerung();
    SplitterSteuerung(const SplitterSteuerung&) = delete;
    SplitterSteuerung& operator=(const SplitterSteuerung&) = delete;

    void Start(QWidget* fenster, int mausX, int obenAbstand, int untenAbstand);
    void Ziehen(QWidget* fenster, QPoint maus);
    void Ende(QWidget* fenster, int mausX, QWidget* links, QWidget* rechts);

    bool Aktiv() const { return linie_ != nullptr; }
    int Position() const { return position_; }
    // Where the mouse shows the splitter cursor (see SplitterRect).
    void SetzeHeissesRechteck(const QRect& r) { heiss_ = r; }
    const QRect& HeissesRechteck() const { return heiss_; }

    static QCursor Cursor();

private:
    void LinieZeigen();

    QWidget* linie_ = nullptr; // the drag line while a drag runs
    int position_ = 0;
    int oben_ = 0;
    int hoehe_ = 0;
    int breite_ = 0;
    QRect heiss_;
};

} // namespace kalvoran
