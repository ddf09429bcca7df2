#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>

class QWidget;

namespace kalvoran {

// The vertical splitter of a two-pane window: the window's mouse handlers
// call Start, Ziehen and Ende. The line (2 pixels) follows the mouse within
// 50 pixels of either edge; at the end the panes are moved.
class SplitterControl final {
public:
    SplitterControl();
    ~SplitterControl();
    SplitterControl(const SplitterControl&) = delete;
    SplitterControl& operator=(const SplitterControl&) = delete;

    void Start(QWidget* window, int mausX, int obenAbstand, int untenAbstand);
    void Ziehen(QWidget* window, QPoint mouse);
    void Ende(QWidget* window, int mausX, QWidget* links, QWidget* right);

    bool Aktiv() const { return line_ != nullptr; }
    int Position() const { return position_; }
    // Where the mouse shows the splitter cursor (see SplitterRect).
    void SetHotRect(const QRect& r) { hot_ = r; }
    const QRect& HotRect() const { return hot_; }

    static QCursor Cursor();

private:
    void ShowLine();

    QWidget* line_ = nullptr; // the drag line while a drag runs
    int position_ = 0;
    int top_ = 0;
    int height_ = 0;
    int width_ = 0;
    QRect hot_;
};

} // namespace kalvoran
