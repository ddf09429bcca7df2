#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

#include "calllist/CallList.h"
#include "evaluation/AuswertungSources.h"

class QLabel;
class QMenuBar;
class QStatusBar;
class QTableView;
class QTreeWidget;

namespace kalvoran {

struct Registry;

struct Grundeinst;
class ListComforts;

// Commands appended to the call list's menu "&Liste".
inline constexpr int kPreviewCallList = 40465; // "Seitenansicht…" beside "&Drucken"
inline constexpr int kCopyRows = 40466;        // "&Kopieren" (Ctrl+C)

// The rows of the call list; cell texts are made when the view asks.
class CallListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    CallListModel(CallList& l, AnrDaten& d, const AuswertungSources& q, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Neu();

private:
    CallList& l_;
    AnrDaten& d_;
    const AuswertungSources& q_;
    std::vector<std::string> title_;
};

// "AnrTlnDatAllBox" ("Anrufliste"): tree, list and status bar of the calls.
class AnrTlnDatAllBox final : public QDialog {
    Q_OBJECT
public:
    // `a` is the program's view state, whose participant table the list
    // shares with the evaluation window; the registry supplies the dialogs
    // the window opens.
    AnrTlnDatAllBox(AnrDaten& d, Auswertung& a, Grundeinst& g, AuswertungSources q, const Registry& registry,
                    QWidget* parent = nullptr);

    void Command(int id);
    CallList& Liste() { return l_; }
    QTreeWidget* Baum() const { return baum_; }
    QTableView* Tabelle() const { return liste_; }
    std::array<QString, 3> Statustexte() const;
    ListComforts* Comforts() const { return comforts_; }
    void ListDoubleClicked(int zeile);
    void TreeDoubleClicked();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Fill();
    void FillTree();

    AnrDaten& d_;
    Grundeinst& g_;
    AuswertungSources q_;
    const Registry& registry_;
    CallList l_;
    QMenuBar* menu_ = nullptr;
    QAction* shortened_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    QTableView* liste_ = nullptr;
    CallListModel* model_ = nullptr;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 3> parts_{};
    ListComforts* comforts_ = nullptr;
};

// "Anruferliste": every call from the number of one record.
class AnrAllSelDlg final : public QDialog {
    Q_OBJECT
public:
    AnrAllSelDlg(const AnrDaten& d, std::size_t satz, const AuswertungSources& q, QWidget* parent = nullptr);
};

// The main window's "&Anrufliste" (and after a call download): the window on
// the call data in memory, loading a file first when there is none.
void OpenCallList(const Registry& e, QWidget* owner, AnrDaten& d, Auswertung& a, const ProgramLists& listen);

void RegisterCallList(Registry& e, AnrDaten& anr, Auswertung& auswertung, const ProgramLists& listen);

} // namespace kalvoran
