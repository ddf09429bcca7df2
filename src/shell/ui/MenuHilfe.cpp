/*
 * Shows the help text of menu items in the status bar while the user moves through the menus.
 * AttachMenuHilfe() connects each menu of the bar, with its submenus, to the status bar, and adds
 * a helper object if commands stand directly on the bar. Zeigen() and Ende() hide the difference
 * between the program's StatusBar and a plain QStatusBar. Submenus added after the call are not
 * connected.
 */
#include "shell/ui/MenuHilfe.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include "shell/ui/StatusBar.h"

namespace kalvoran {
namespace {

void Zeigen(QStatusBar* status, const QString& text) {
    if (auto* s = qobject_cast<StatusBar*>(status))
        s->MenuHilfe(text);
    else
        status->showMessage(text);
}

void Ende(QStatusBar* status) {
    if (auto* s = qobject_cast<StatusBar*>(status))
        s->MenuHilfeEnde();
    else
        status->clearMessage();
}

// The guarded pointer is copied into each handler and turns null when the status bar is destroyed,
// so the handlers then do nothing.
void Attach(QMenu* menu, QPointer<QStatusBar> status, bool top) {
    QObject::connect(menu, &QMenu::hovered, menu, [status](QAction* a) {
        if (status)
            Zeigen(status, a->menu() ? QString() : a->statusTip());
    });
    // Clears the text at opening, before an item has been highlighted.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [status] {
        if (status)
            Zeigen(status, QString());
    });
    // Only a top-level menu ends the help; a submenu may close while its parent is still open.
    if (top) {
        QObject::connect(menu, &QMenu::aboutToHide, menu, [status] {
            if (status)
                Ende(status);
        });
    }
    for (QAction* a : menu->actions())
        if (a->menu())
            Attach(a->menu(), status, false);
}

// A command standing on the bar itself has no menu that opens and closes:
// its help shows while it is highlighted and ends when the pointer leaves.
class BarCommandHelp final : public QObject {
public:
    // The bar is the parent and deletes this object.
    BarCommandHelp(QMenuBar* bar, QStatusBar* status) : QObject(bar), status_(status) {
        QObject::connect(bar, &QMenuBar::hovered, this, [this](QAction* a) {
            if (!status_)
                return;
            if (!a->menu()) {
                Zeigen(status_, a->statusTip());
                showing_ = true;
            } else if (showing_) {
                // Ends only help that a bar command started; showing_ keeps track of that.
                Ende(status_);
                showing_ = false;
            }
        });
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (showing_ && e->type() == QEvent::Leave) {
            // Reset even if the status bar is gone. The event itself is not consumed.
            showing_ = false;
            if (status_)
                Ende(status_);
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QPointer<QStatusBar> status_;
    bool showing_ = false;
};

} // namespace

void AttachMenuHilfe(QMenuBar* bar, QStatusBar* status) {
    // The status bar may be replaced; look it up at each use.
    bool befehlAufLeiste = false;
    for (QAction* a : bar->actions()) {
        if (a->menu())
            Attach(a->menu(), status, true);
        else if (!a->isSeparator())
            befehlAufLeiste = true;
    }
    // One helper serves all commands on the bar, so it is created after the loop.
    if (befehlAufLeiste)
        new BarCommandHelp(bar, status);
}

} // namespace kalvoran
