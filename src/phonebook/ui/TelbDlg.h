#pragma once

// Alike in shape to TelbListDlg.h: why the two views stay two is said at the
// top of TelbDlg.cpp.

#include <QTabBar>

#include "phonebook/ui/TelbViewFrame.h"

class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvoran {

struct Registry;
class PhoneBookSlot;
class TelbEintrag;
class TelbForm;
struct TelbStand;

// Tabs of one fixed width, so that a thousand of them lay out quickly and the
// bar scrolls.
class TelbTabBar final : public QTabBar {
    Q_OBJECT
public:
    explicit TelbTabBar(QWidget* parent);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    mutable int height_ = 0;
};

// The notebook view "TelbDlg" of the global phone book: one tab per entry in
// list order, the tree of the complete entries beside it, the entry form on
// the tab. An entry is taken from the form when the user leaves it; an
// incomplete one is deleted then. Ends with result 0.
class TelbDlg final : public TelbViewFrame {
    Q_OBJECT
public:
    // The registry supplies the commands whose work belongs to other subsystems.
    TelbDlg(const Registry& registry, PhoneBookSlot& telefonbuch, QWidget* owner);
    ~TelbDlg() override;

    void Command(int id) override;

    // Takes the form into the entry of the selected tab (with the duplicate
    // check); with loeschen, an entry left incomplete is removed with its tab
    // and tree item. Returns the entry's Gueltig; 0 without a selected tab.
    std::uint32_t Uebernehmen(bool loeschen);

    QTabBar* Tabs() const { return tabs_; }
    QTreeWidget* Baum() const { return baum_; }
    TelbForm* Form() const { return form_; }
    QStatusBar* Status() const { return status_; }
    QToolBar* Tools() const { return tools_; }
    QMenuBar* Menue() const { return menue_; }
    TelbEintrag* EintragAnTab(int index) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Fill();
    void Leeren();
    void Refill();
    void BaumSortieren();
    void UpdateStatus();
    void Renumber();
    void TabEinfuegen(int index, TelbEintrag* e);
    void CreateTreeEntry(TelbEintrag* e);
    void BaumEintragLoeschen(TelbEintrag* e);
    // Removes the tab, its tree item and its entry; a phone book left empty
    // gets the placeholder entry and its tab. Returns the number of tabs.
    int TabEntfernen(int index);

    // Leaving the shown entry, then entering the tab at index.
    void TabWaehlen(int index);
    void Leave();
    void Enter(int index);
    void TabChanged(int index);
    void TreeSelected(QTreeWidgetItem* item);
    void RunExtension(int id);
    void Close() override;

    TelbTabBar* tabs_;
    QTreeWidget* baum_;
    TelbForm* form_;
    QStatusBar* status_;
    QLabel* statusDatei_;
    QLabel* statusAnzahl_;
    QToolBar* tools_;
    QMenuBar* menue_;
    TelbEintrag* current_ = nullptr; // the entry the form shows
    bool intern_ = false;            // a change of the selection made by the view itself
    bool closed_ = false;
};

// Runs the notebook view on the program's phone book, opening on the tab at its
// index. When it was left for the list view, command 40204 goes to the main
// window (through the registry's mainWindowCommand). Returns 1 when the phone
// book's records differ from vorher (or, without it, from what they were when
// the view opened), else 0.
int RunTelbDlg(const Registry& e, PhoneBookSlot& telefonbuch, QWidget* owner,
               const TelbStand* vorher = nullptr);

} // namespace kalvoran
