#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

namespace kalvoran {

struct Erweiterungen;
class HauptToolbar;
class StatusLeiste;

// The main window "Kalvoran Gebührenauswertung": the menu "KALVORAN", the
// toolbar and the status bar, and the routing of every command.
class HauptFenster final : public QMainWindow {
    Q_OBJECT
public:
    // Creating it shows the tip of the day (TipOfDay 1) before the window
    // is visible, then creates the toolbar (ShowBar 1) and the status bar.
    explicit HauptFenster(Erweiterungen& registry);
    ~HauptFenster() override;

    // Routes a command of the menu or the toolbar.
    void Befehl(int id);

    HauptToolbar* Toolbar() const { return toolbar_; }
    StatusLeiste* Statusbar() const { return statusbar_; }
    // The menu item of a command id.
    QAction* MenuAktion(int id) const;

    // Sets the check marks of a popup about to open.
    void MenuVorbereiten(QMenu* menu);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void MenuAufbauen();
    void ToolbarErzeugen();
    void ToolbarZerstoeren();
    void ToolbarNeu(int id);
    void StatusbarUmschalten();
    void ToolbarUmschalten();
    void Operation(int id);
    void InfoUeber();

    Erweiterungen& registry_;
    HauptToolbar* toolbar_ = nullptr;
    StatusLeiste* statusbar_ = nullptr;
};

} // namespace kalvoran
