#pragma once

#include <QStatusBar>
#include <QTimer>
#include <array>
#include <string>

#include "shell/StatusbarZustand.h"

class QSizeGrip;

namespace kalvoran {

// The main window's status bar (control 1002): menu help and general text,
// the link icon, the link state, "Uhrzeit:" and the clock. It paints its five
// parts itself; while a menu is open it shows a single field instead.
class StatusLeiste final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLeiste(QWidget* hauptFenster);

    // Recomputes the part edges in the window's font, resets the link parts
    // to offline and (re)starts the one-second clock (timer 1003).
    void Layout();

    // See StatusbarZustand::LinkAnzeige; text is Windows-1252.
    void LinkAnzeige(const std::string* text, bool blinken);

    // The one-second tick: clock and blinking.
    void UhrTakt();

    // Menu help: a single field with text while a menu item is highlighted;
    // MenuHilfeEnde brings the parts back.
    void MenuHilfe(const QString& text);
    void MenuHilfeEnde();
    bool EinfacherModus() const { return einfach_; }
    QString EinfacherText() const { return einfachText_; }

    // The leftmost field (0): the general text.
    void SetzeText(const QString& text);

    const StatusbarZustand& Zustand() const { return zustand_; }
    const std::array<int, 5>& Kanten() const { return kanten_; }
    const QTimer& Uhr() const { return uhr_; }
    QRect TeilRechteck(int teil) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* hauptFenster_;
    QSizeGrip* griff_ = nullptr;
    StatusbarZustand zustand_;
    std::array<int, 5> kanten_{};
    QTimer uhr_;
    QString text0_;
    bool einfach_ = false;
    QString einfachText_;
};

// Icon of the link part by its resource id (222, 223, 224).
QString LinkIconPfad(int iconId);

} // namespace kalvoran
