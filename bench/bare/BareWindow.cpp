// The anchor of the start-up benchmark: a bare Qt main window with the
// program's menu bar, toolbar and status bar, in a program that links
// nothing but Qt Widgets. The bars come from a description file the
// benchmark writes from the program's own tables (UTF-8 lines):
//   W title            the window title
//   M depth text       a menu entry (depth 0: a menu of the menu bar)
//   P depth text       a popup
//   S depth            a separator
//   Y flat|raised text the toolbar's buttons: flat or raised, labels under
//                      the icons ("text") or none ("icons")
//   T path<TAB>label   a toolbar button with the icon file at path
//   T                  a toolbar separator
//   L text             a permanent status-bar label
// It shows the window and runs the event loop, as the program does.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QMainWindow w;
    w.resize(960, 600);
    auto* bar = new QToolBar(&w);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bool raised = false;
    std::vector<QMenu*> menus; // the open menu at each depth
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QChar kind = line.isEmpty() ? QChar() : line[0];
        const QString rest = line.mid(2);
        const int depth = rest.section(QLatin1Char(' '), 0, 0).toInt();
        const QString text = rest.section(QLatin1Char(' '), 1);
        if (kind == QLatin1Char('W')) {
            w.setWindowTitle(rest);
        } else if (kind == QLatin1Char('P')) {
            menus.resize(static_cast<std::size_t>(depth));
            QMenu* m = depth == 0 ? w.menuBar()->addMenu(text) : menus.back()->addMenu(text);
            menus.push_back(m);
        } else if (kind == QLatin1Char('M') && !menus.empty()) {
            menus.resize(static_cast<std::size_t>(depth));
            menus.back()->addAction(text);
        } else if (kind == QLatin1Char('S') && !menus.empty()) {
            menus.resize(static_cast<std::size_t>(depth));
            menus.back()->addSeparator();
        } else if (kind == QLatin1Char('Y')) {
            raised = rest.section(QLatin1Char(' '), 0, 0) == QLatin1String("raised");
            bar->setToolButtonStyle(rest.section(QLatin1Char(' '), 1) == QLatin1String("text")
                                        ? Qt::ToolButtonTextUnderIcon
                                        : Qt::ToolButtonIconOnly);
        } else if (kind == QLatin1Char('T')) {
            if (rest.isEmpty()) {
                bar->addSeparator();
            } else {
                QAction* a = bar->addAction(QIcon(rest.section(QLatin1Char('\t'), 0, 0)),
                                            rest.section(QLatin1Char('\t'), 1));
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
                    b->setAutoRaise(!raised);
            }
        } else if (kind == QLatin1Char('L')) {
            w.statusBar()->addPermanentWidget(new QLabel(rest));
        }
    }
    w.setCentralWidget(new QWidget(&w));
    w.addToolBar(bar);
    w.show();
    return QApplication::exec();
}
