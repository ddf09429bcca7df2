#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

class QAction;
class QObject;
class QPlainTextEdit;
class QToolBar;
class QWidget;
class QStatusBar;
class QTabBar;
class QLabel;

namespace kalvoran {

// The toolbar of a list dialog: one button per command id (0 = separator),
// with the command's image and its string-table text as tooltip; each
// action is named "id<command>". The actions' triggered signals are the
// dialog's to connect.
QToolBar* ListenToolbar(QWidget* parent, std::initializer_list<int> commands);
QAction* ToolbarAction(QToolBar* bar, int command);
// Connects each button of such a toolbar to `command`, called with its id
// while `context` lives.
void ConnectListToolbar(QToolBar* bar, QObject* context, std::function<void(int)> command);

// The dialogs' tab bar of entries (object name "id<id>", fixed-width tabs
// that scroll): `waehlen` is called with a tab the user chose when it is not
// `current()`, the one shown.
QTabBar* ListenTabs(QWidget* parent, int id, std::function<int()> current, std::function<void(int)> waehlen);

// A status bar of one part; its label shows "%d Einträge".
QStatusBar* ListenStatusbar(QWidget* parent, int id, QLabel** field);
QString EintraegeText(int anzahl);

// Multi-line fields hold "\n"; the files and the core "\r\n".
std::string ZeilenZuCrLf(const QString& text);
QString ZeilenVonCrLf(const std::string& cp1252);
// Keeps a multi-line field within what the file's field holds as it is
// typed, a line break counting two; a break is never cut in half.
void LimitCrLfLength(QPlainTextEdit* field, std::size_t max);

} // namespace kalvoran
