#pragma once

#include <QStatusBar>
#include <QTimer>
#include <array>
#include <string>

#include "shell/StatusbarState.h"

class QSizeGrip;

namespace kalvoran {

// The main window's status bar (control 1002): menu help and general text,
// the link icon, the link state, "Uhrzeit:" and the clock. It paints its five
// parts itself; while a menu is open it shows a single field instead.
class StatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* hauptFenster);

    // Recomputes the part edges in the window's font, resets the link parts
    // to offline and (re)starts the one-second clock (timer 1003).
    void Layout();

    // See StatusbarState::LinkAnzeige; text is Windows-1252.
    void LinkAnzeige(const std::string* text, bool blinken);

    // The one-second tick: clock and blinking.
    void UhrTakt();

    // Menu help: a single field with text while a menu item is highlighted;
    // MenuHilfeEnde brings the parts back.
    void MenuHilfe(const QString& text);
    void MenuHilfeEnde();
    bool SimpleMode() const { return simple_; }
    QString SimpleText() const { return simpleText_; }

    // The leftmost field (0): the general text.
    void SetText(const QString& text);

    const StatusbarState& State() const { return state_; }
    const std::array<int, 5>& Edges() const { return edges_; }
    const QTimer& Uhr() const { return uhr_; }
    QRect PartRect(int teil) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* mainWindow_;
    QSizeGrip* grip_ = nullptr;
    StatusbarState state_;
    std::array<int, 5> edges_{};
    QTimer uhr_;
    QString text0_;
    bool simple_ = false;
    QString simpleText_;
};

// Icon of the link part by its resource id (222, 223, 224).
QString LinkIconPfad(int iconId);

} // namespace kalvoran
