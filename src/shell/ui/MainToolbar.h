#pragma once

#include <QToolBar>
#include <cstdint>

#include "shell/ToolbarButtons.h"

class QAction;

namespace kalvoran {

// The main toolbar (control 1801). Its style comes from TbFlags (bit 0x800:
// flat buttons) and Text (labels under the images); the user may rearrange
// it (double-click or its context menu), and the arrangement is kept per user.
class MainToolbar final : public QToolBar {
    Q_OBJECT
public:
    MainToolbar(QWidget* parent, std::uint32_t tbFlags, bool mitText);

    bool Flat() const { return flat_; }
    bool MitText() const { return mitText_; }

    const TbLayout& Layout() const { return layout_; }
    // Rebuilds the buttons in this arrangement and stores it for the user.
    void SetLayout(const TbLayout& a);
    // The 17 default entries again.
    void Reset() { SetLayout(ToolbarStandard()); }

    // Opens the customisation dialog.
    void Customise();

    // The action of a command's button, or null when it is not on the bar.
    QAction* Knopf(int command) const;

    // Where the arrangement is kept: the user's "Kalvoran/TB_CUSTOMIZE",
    // value "Toolbar".
    static TbLayout SavedLayout();
    static void SaveLayout(const TbLayout& a);

signals:
    void Command(int id);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Build();

    bool flat_;
    bool mitText_;
    TbLayout layout_;
};

// The image of a toolbar entry, and its text in the customisation dialog
// (the string of its command).
QIcon ToolbarImage(int image);
QString ToolbarKnopfText(const TbKnopf& k);

} // namespace kalvoran
