#include "shell/ui/MenuHilfe.h"

#include <QAction>
#include <QEvent>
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
    if (oben) {
        QObject::connect(menu, &QMenu::aboutToHide, menu, [status] {
            if (status)
                Ende(status);
        });
    }
    for (QAction* a : menu->actions())
        if (a->menu())
            Anbinden(a->menu(), status, false);
}

// A command standing on the bar itself has no menu that opens and closes:
// its help shows while it is highlighted and ends when the pointer leaves.
class BarBefehlHilfe final : public QObject {
public:
    BarBefehlHilfe(QMenuBar* bar, QStatusBar* status) : QObject(bar), status_(status) {
        QObject::connect(bar, &QMenuBar::hovered, this, [this](QAction* a) {
            if (!status_)
                return;
            if (!a->menu()) {
                Zeigen(status_, a->statusTip());
                zeigt_ = true;
            } else if (zeigt_) {
                Ende(status_);
                zeigt_ = false;
            }
        });
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (zeigt_ && e->type() == QEvent::Leave) {
            zeigt_ = false;
            if (status_)
                Ende(status_);
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QPointer<QStatusBar> status_;
    bool zeigt_ = false;
};

} // namespace

void MenuHilfeAnbinden(QMenuBar* bar, QStatusBar* status) {
    // The status bar may be replaced; look it up at each use.
    bool befehlAufLeiste = false;
    for (QAction* a : bar->actions()) {
        if (a->menu())
            Anbinden(a->menu(), status, true);
        else if (!a->isSeparator())
            befehlAufLeiste = true;
    }
    if (befehlAufLeiste)
        new BarBefehlHilfe(bar, status);
}

} // namespace kalvoran
