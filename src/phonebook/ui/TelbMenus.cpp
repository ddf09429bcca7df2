#include "phonebook/ui/TelbMenus.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "phonebook/ui/TelbCommands.h"
#include "shell/ui/RightAlignedMenus.h"

namespace kalvoran {

namespace {

using namespace telb_command;

constexpr unsigned kN = static_cast<unsigned>(TelbView::Notebook);
constexpr unsigned kL = static_cast<unsigned>(TelbView::List);
constexpr unsigned kBoth = kN | kL;

enum class Kind {
    Command,
    Popup,
    Separator,
    Label,    // a disabled caption inside a popup
    RightEnd, // what follows stands at the right end of the bar
};

// One line of the menus: its depth (0 = on the bar), and the views that show
// it. A line is shown in no view its popup is not shown in; two lines of one
// place for the two views (a popup whose Alt letter differs) stand side by
// side, and the lines under them belong to whichever of them is shown.
struct MenuLine {
    int depth;
    Kind kind;
    int id;
    const char* text; // Windows-1252, "&" marks the mnemonic
    unsigned views = kBoth;
};

constexpr MenuLine kMenu[] = {
    {0, Kind::Popup, 0, "&Datei"},
    {1, Kind::Command, kOpen, "\xD6&ffnen"},
    {1, Kind::Command, kSave, "&Sichern"},
    {1, Kind::Command, kDatabaseImport, "&Importieren"},
    {1, Kind::Popup, 0, "Exportieren", kN},
    {1, Kind::Popup, 0, "&Exportieren", kL},
    {2, Kind::Label, 0, "Format"},
    {2, Kind::Separator, 0, nullptr},
    {2, Kind::Command, kKal98Export, "&Kal98"},
    {2, Kind::Command, kDatabaseExport, "&Access"},
    {1, Kind::Separator, 0, nullptr},
    {1, Kind::Command, kClose, "&Beenden"},
    {1, Kind::Separator, 0, nullptr},
    {1, Kind::Command, kVCardImport, "vCard i&mportieren..."},
    {1, Kind::Command, kVCardExport, "Als v&Card exportieren..."},
    {1, Kind::Command, kCsvExport, "Als CS&V exportieren..."},
    {0, Kind::Popup, 0, "&T9"},
    {1, Kind::Command, kT9Write, "In &das T9 schreiben"},
    {1, Kind::Command, kT9Read, "&Aus dem T9 lesen"},
    {1, Kind::Command, kT9Delete, "&T9 l\xF6schen"},
    {0, Kind::Popup, 0, "Kurzwahl", kN},
    {1, Kind::Command, kSpeedDialWrite, "&Schreiben", kN},
    {1, Kind::Command, kSpeedDialRead, "&Lesen", kN},
    {0, Kind::Popup, 0, "Eintra&g"},
    {1, Kind::Command, kNew, "&Neu"},
    {1, Kind::Command, kDelete, "&L\xF6schen"},
    {1, Kind::Command, kEdit, "&Editieren", kL},
    {1, Kind::Command, kSearch, "&Suchen"},
    {1, Kind::Separator, 0, nullptr, kL},
    {1, Kind::Command, kCopy, "&Kopieren\tStrg+C", kL},
    {0, Kind::Popup, 0, "&Optionen", kL},
    {1, Kind::Command, kColumns, "&Spaltenkonfiguration", kL},
    {0, Kind::Command, kFirst, "&Erster Eintrag", kN},
    {0, Kind::Command, kPrevious, "&Voheriger", kN},
    {0, Kind::Command, kNext, "N\xE4&chster", kN},
    {0, Kind::Command, kLast, "Let&zter Eintrag", kN},
    {0, Kind::RightEnd, 0, nullptr},
    {0, Kind::Command, kHelp, "&Hilfe"},
};

// The toolbar's buttons, the views that show them, and the views in which a
// button begins a group behind a separator.
struct ToolLine {
    int id;
    unsigned views = kBoth;
    unsigned groupStart = 0;
};

constexpr ToolLine kTools[] = {
    {kClose},
    {kListView, kN},
    {kNotebookView, kL},
    {kOpen, kBoth, kBoth},
    {kSave},
    {kNew, kBoth, kBoth},
    {kEdit, kL},
    {kDelete},
    {kSearch, kBoth, kL},
    {kFirst, kN, kN},
    {kPrevious, kN},
    {kNext, kN},
    {kLast, kN},
    {kHelp, kBoth, kBoth},
};

bool Shows(unsigned views, TelbView view) {
    return (views & static_cast<unsigned>(view)) != 0;
}

} // namespace

void BuildTelbMenu(QMenuBar* bar, TelbView view, const TelbMenuOptions& options) {
    // What each depth's lines go into; a line deeper than the last popup
    // shown has no place in this view.
    std::vector<QWidget*> into{bar};
    for (const MenuLine& line : kMenu) {
        if (!Shows(line.views, view) || line.depth >= static_cast<int>(into.size()))
            continue;
        into.resize(static_cast<std::size_t>(line.depth) + 1);
        QWidget* parent = into.back();
        switch (line.kind) {
        case Kind::Popup: {
            auto* menu = new QMenu(ToQString(line.text), parent);
            parent->addAction(menu->menuAction());
            into.push_back(menu);
            break;
        }
        case Kind::Separator: {
            auto* a = new QAction(parent);
            a->setSeparator(true);
            parent->addAction(a);
            break;
        }
        case Kind::Label: {
            auto* a = new QAction(ToQString(line.text), parent);
            a->setEnabled(false);
            parent->addAction(a);
            break;
        }
        case Kind::RightEnd: {
            RightAlignedMenus(bar);
            auto* a = new QAction(bar);
            a->setSeparator(true);
            bar->addAction(a);
            break;
        }
        case Kind::Command: {
            const int id = line.id;
            auto* a = new QAction(ToQString(line.text), parent);
            a->setObjectName(QStringLiteral("id%1").arg(id));
            a->setData(id);
            a->setStatusTip(ToQString(LoadStr(id)));
            if (id == kDatabaseImport || id == kDatabaseExport)
                a->setEnabled(options.databaseExchange);
            QObject::connect(a, &QAction::triggered, bar, [command = options.command, id] { command(id); });
            parent->addAction(a);
            break;
        }
        }
    }
}

void BuildTelbToolbar(QToolBar* tools, TelbView view, const TelbMenuOptions& options) {
    for (const ToolLine& line : kTools) {
        if (!Shows(line.views, view))
            continue;
        if (Shows(line.groupStart, view))
            tools->addSeparator();
        const int id = line.id;
        const QString text = ToQString(LoadStr(id, 79));
        auto* a = new QAction(QIcon(QStringLiteral(":/icons/commands/%1.png").arg(id)), text, tools);
        a->setObjectName(QStringLiteral("tb%1").arg(id));
        a->setToolTip(text);
        a->setStatusTip(ToQString(LoadStr(id)));
        QObject::connect(a, &QAction::triggered, tools, [command = options.command, id] { command(id); });
        tools->addAction(a);
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a)))
            button->setAutoRaise(options.flatButtons);
    }
}

} // namespace kalvoran
