/*
 * Gives one menu bar a proxy style that overrides a single hint.
 */
#include "shell/ui/RightAlignedMenus.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

namespace kalvoran {

namespace {

class RightAlignedMenu final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

void RightAlignedMenus(QMenuBar* bar) {
    // Passing the name creates a separate base style; passing the pointer would make the proxy own
    // the application's.
    auto* stil = new RightAlignedMenu(QApplication::style()->name());
    // setStyle takes no ownership; the bar frees the style as its parent.
    stil->setParent(bar);
    bar->setStyle(stil);
}

} // namespace kalvoran
