#pragma once

#include <QDialog>

class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace kalvoran {

struct Registry;
class PhoneBookSlot;

// What the phone book's two views, the notebook "TelbDlg" and the list
// "TelbListDlg", have alike around their own middle: the frame of menu bar,
// toolbar, middle and status bar, the status texts, the way they end, and
// the change to the other view.
class TelbViewFrame : public QDialog {
    Q_OBJECT
public:
    // The commands of the menu and the toolbar.
    virtual void Command(int id) = 0;

    // True when the view was left for the other one (40253 or 40254).
    bool OtherViewWanted() const { return otherViewWanted_; }

protected:
    // The registry supplies the commands whose work belongs to other
    // subsystems and the main window's routing to the other view.
    TelbViewFrame(const Registry& registry, PhoneBookSlot& telefonbuch, QWidget* owner)
        : QDialog(owner), registry_(registry), telefonbuch_(telefonbuch) {}

    // Ends the view with result 0, once, whichever way the user leaves it.
    virtual void Close() = 0;

    // Lays out bar, tools, middle and status, and gives the view its size.
    void LayOut(QMenuBar* bar, QToolBar* tools, QWidget* middle, QStatusBar* status);
    // The status bar with its two parts, the phone book's file and its count.
    QStatusBar* NewStatusBar(QLabel*& file, QLabel*& count);
    void ShowStatus(QLabel* file, QLabel* count) const;

    void WantOtherView() { otherViewWanted_ = true; }

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    const Registry& registry_;
    // The program's phone book: the book in it may change while the view is
    // open ("Öffnen", the database import), so it is asked for at each use.
    PhoneBookSlot& telefonbuch_;

private:
    bool otherViewWanted_ = false;
};

// After a view was left for the other one: that one's command (40204 the
// list, 40205 the notebook) goes to the main window once this view is gone,
// through the main window's routing in the registry.
void OpenOtherTelbView(const Registry& e, QWidget* owner, int command);

// Runs the view modally on owner and, when it was left for the other one,
// sends otherCommand.
template <class View>
void RunTelbView(const Registry& e, PhoneBookSlot& telefonbuch, QWidget* owner, int otherCommand) {
    bool other = false;
    {
        View view(e, telefonbuch, owner);
        view.exec();
        other = view.OtherViewWanted();
    }
    if (other)
        OpenOtherTelbView(e, owner, otherCommand);
}

} // namespace kalvoran
