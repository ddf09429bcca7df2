#pragma once

#include <QToolBar>
#include <cstdint>

#include "shell/ToolbarKnoepfe.h"

class QAction;

namespace kalvoran {

// The main toolbar (control 1801). Its style comes from TbFlags (bit 0x800:
// flat buttons) and Text (labels under the images); the user may rearrange
// it (double-click or its context menu), and the arrangement is kept per user.
class HauptToolbar final : public QToolBar {
    Q_OBJECT
public:
    HauptToolbar(QWidget* parent, std::uint32_t tbFlags, bool mitText);

    bool Flach() const { return flach_; }
    bool MitText() const { return mitText_; }

    const TbAnordnung& Anordnung() const { return anordnung_; }
    // Rebuilds the buttons in this arrangement and stores it for the user.
    void SetzeAnordnung(const TbAnordnung& a);
    // The 17 default entries again.
    void Zuruecksetzen() { SetzeAnordnung(ToolbarStandard()); }

    // Opens the customisation dialog.
    void Anpassen();

    // The action of a command's button, or null when it is not on the bar.
    QAction* Knopf(int befehl) const;

    // Where the arrangement is kept: the user's "Kalvoran/TB_CUSTOMIZE",
    // value "Toolbar".
    static TbAnordnung GespeicherteAnordnung();
    static void AnordnungSpeichern(const TbAnordnung& a);

signals:
    void Befehl(int id);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Aufbauen();

    bool flach_;
    bool mitText_;
    TbAnordnung anordnung_;
};

// The image of a toolbar entry, and its text in the customisation dialog
// (the string of its command).
QIcon ToolbarBild(int bild);
QString ToolbarKnopfText(const TbKnopf& k);

} // namespace kalvoran
