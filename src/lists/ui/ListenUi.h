#pragma once

#include <QString>
#include <initializer_list>
#include <string>

class QAction;
class QToolBar;
class QWidget;
class QStatusBar;
class QLabel;

namespace kalvoran {

// The toolbar of a list dialog: one button per command id (0 = separator),
// with the command's image and its string-table text as tooltip; each
// action is named "id<command>". The actions' triggered signals are the
// dialog's to connect.
QToolBar* ListenToolbar(QWidget* parent, std::initializer_list<int> befehle);
QAction* ToolbarAktion(QToolBar* bar, int befehl);

// A status bar of one part; its label shows "%d Einträge".
QStatusBar* ListenStatusbar(QWidget* parent, int id, QLabel** feld);
QString EintraegeText(int anzahl);

// Multi-line fields hold "\n"; the files and the core "\r\n".
std::string ZeilenZuCrLf(const QString& text);
QString ZeilenVonCrLf(const std::string& cp1252);

} // namespace kalvoran
