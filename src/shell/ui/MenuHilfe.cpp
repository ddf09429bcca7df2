/*
 * Shows the help texts of menu items in the status bar. MenuHilfeAnbinden goes through the menus
 * of the bar, and Anbinden connects their signals and descends into submenus. Zeigen and Ende use
 * StatusLeiste's own calls, or the message functions of a plain QStatusBar.
 */
#include "shell/ui/MenuHilfe.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include "shell/ui/StatusLeiste.h"

namespace kalvoran {
namespace {

void Zeigen(QStatusBar* status, const QString& text) {
    if (auto* s = qobject_cast<StatusLeiste*>(status))
        s->MenuHilfe(text);
    else
        status->showMessage(text);
}

void Ende(QStatusBar* status) {
    if (auto* s = qobject_cast<StatusLeiste*>(status))
        s->MenuHilfeEnde();
    else
        status->clearMessage();
}

void Anbinden(QMenu* menu, QPointer<QStatusBar> status, bool oben) {
    QObject::connect(menu, &QMenu::hovered, menu, [status](QAction* a) {
        if (status)
            Zeigen(status, a->menu() ? QString() : a->statusTip());
    });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [status] {
        if (status)
            Zeigen(status, QString());
    });
    // Only a top menu ends the help: when a submenu closes, the menu above it can still be open.
    if (oben) {
        QObject::connect(menu, &QMenu::aboutToHide, menu, [status] {
            if (status)
                Ende(status);
        });
    }
    // Submenus must exist by now to be connected.
    for (QAction* a : menu->actions())
        if (a->menu())
            Anbinden(a->menu(), status, false);
}

} // namespace

void MenuHilfeAnbinden(QMenuBar* bar, QStatusBar* status) {
    // The status bar may be replaced; look it up at each use.
    for (QAction* a : bar->actions())
        if (a->menu())
            Anbinden(a->menu(), status, true);
}

} // namespace kalvoran
