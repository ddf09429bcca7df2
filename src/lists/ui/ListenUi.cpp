#include "lists/ui/ListenUi.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "settings/Grundeinst.h"
#include "shell/ToolbarButtons.h"
#include "shell/ui/Resources.h"

namespace kalvoran {

QToolBar* ListenToolbar(QWidget* parent, std::initializer_list<int> commands) {
    LoadResources();
    auto* bar = new QToolBar(parent);
    bar->setObjectName("id1097");
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (int command : commands) {
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QIcon(QStringLiteral(":/icons/commands/%1.png").arg(command)), QString());
        a->setObjectName(QStringLiteral("id%1").arg(command));
        a->setToolTip(ToQString(LoadStr(command)));
        a->setText(ToQString(LoadStr(command)));
        // The toolbar style of the settings: flat buttons or raised ones.
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            b->setAutoRaise((Settings().TbFlags & kTbFlat) != 0);
    }
    return bar;
}

QAction* ToolbarAction(QToolBar* bar, int command) {
    return bar->findChild<QAction*>(QStringLiteral("id%1").arg(command));
}

QStatusBar* ListenStatusbar(QWidget* parent, int id, QLabel** field) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("id%1").arg(id));
    bar->setSizeGripEnabled(false);
    *field = new QLabel(bar);
    (*field)->setObjectName(QStringLiteral("Eintraege"));
    bar->addWidget(*field, 1);
    return bar;
}

QString EintraegeText(int anzahl) {
    return ToQString(FormatId(40003, anzahl));
}

std::string ZeilenZuCrLf(const QString& text) {
    QString t = text;
    // Existing pairs are folded to "\n" first; otherwise the next step would turn "\r\n" into
    // "\r\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(t);
}

void ConnectListToolbar(QToolBar* bar, QObject* context, std::function<void(int)> command) {
    for (QAction* a : bar->actions()) {
        // "id3167" gives 3167. A separator has no such name, gives 0 and stays unconnected.
        const int id = a->objectName().mid(2).toInt();
        if (id)
            QObject::connect(a, &QAction::triggered, context, [command, id] { command(id); });
    }
}

QTabBar* ListenTabs(QWidget* parent, int id, std::function<int()> current, std::function<void(int)> waehlen) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(QStringLiteral("id%1").arg(id));
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    QObject::connect(tabs, &QTabBar::currentChanged, parent, [current, waehlen](int i) {
        if (i >= 0 && i != current())
            waehlen(i);
    });
    return tabs;
}

QString ZeilenVonCrLf(const std::string& cp1252) {
    QString t = ToQString(cp1252);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

void LimitCrLfLength(QPlainTextEdit* field, std::size_t max) {
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, max] {
        const std::string text = ZeilenZuCrLf(field->toPlainText());
        if (text.size() <= max)
            return;
        std::string kept = text.substr(0, max);
        // With a max of 5, "abcd" and a break take 6 bytes; the cut leaves "abcd\r", and dropping
        // the "\r" leaves "abcd".
        if (!kept.empty() && kept.back() == '\r')
            kept.pop_back();
        // Without the blocker, setPlainText would emit textChanged and enter this handler again.
        const QSignalBlocker blocker(field);
        field->setPlainText(ZeilenVonCrLf(kept));
        // setPlainText puts the cursor at the start, so it is moved back to the end for further
        // typing.
        field->moveCursor(QTextCursor::End);
    });
}

} // namespace kalvoran
