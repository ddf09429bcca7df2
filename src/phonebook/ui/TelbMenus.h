#pragma once

#include <functional>

class QMenuBar;
class QToolBar;

namespace kalvoran {

// The phone book's two views: the notebook "TelbDlg" and the list
// "TelbListDlg". They share most of their menus and toolbar; one table holds
// both, each line marked with the views that show it.
enum class TelbView { Notebook = 1, List = 2 };

struct TelbMenuOptions {
    // Every command of the menus and the toolbar goes here with its id.
    std::function<void(int id)> command;
    // Without a database driver the database import and export are disabled.
    bool databaseExchange = false;
    // The toolbar style of the settings, as the main toolbar has it.
    bool flatButtons = false;
};

// Fills bar with the view's menus: the popups on the left, the help at the
// right end.
void BuildTelbMenu(QMenuBar* bar, TelbView view, const TelbMenuOptions& options);

// Fills tools with the view's buttons, in their groups.
void BuildTelbToolbar(QToolBar* tools, TelbView view, const TelbMenuOptions& options);

} // namespace kalvoran
