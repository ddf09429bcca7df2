#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

namespace kalvoran {

struct Registry;
class MainToolbar;
class StatusBar;

// The main window "Kalvoran Gebührenauswertung": the menu "KALVORAN", the
// toolbar and the status bar, and the routing of every command.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Creating it shows the tip of the day (TipOfDay 1) before the window
    // is visible, then creates the toolbar (ShowBar 1) and the status bar.
    explicit MainWindow(Registry& registry);
    ~MainWindow() override;

    // Routes a command of the menu or the toolbar.
    void Command(int id);

    MainToolbar* Toolbar() const { return toolbar_; }
    StatusBar* Statusbar() const { return statusbar_; }
    // The menu item of a command id.
    QAction* MenuAction(int id) const;

    // Sets the check marks of a popup about to open.
    void PrepareMenu(QMenu* menu);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenu();
    void ToolbarErzeugen();
    void DestroyToolbar();
    void ToolbarNeu(int id);
    void StatusbarUmschalten();
    void ToolbarUmschalten();
    void Operation(int id);
    void InfoUeber();

    Registry& registry_;
    MainToolbar* toolbar_ = nullptr;
    StatusBar* statusbar_ = nullptr;
};

} // namespace kalvoran
