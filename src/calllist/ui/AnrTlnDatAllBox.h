#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

#include "calllist/CallList.h"
#include "evaluation/AuswertungsQuellen.h"

class QLabel;
class QMenuBar;
class QStatusBar;
class QTableView;
class QTreeWidget;

namespace kalvoran {

struct Erweiterungen;

struct Grundeinst;
class ListComforts;

// Commands appended to the call list's menu "&Liste".
inline constexpr int kPreviewCallList = 40465; // "Seitenansicht…" beside "&Drucken"
inline constexpr int kCopyRows = 40466;        // "&Kopieren" (Ctrl+C)

// The rows of the call list; cell texts are made when the view asks.
class CallListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    CallListModel(CallList& l, AnrDaten& d, const AuswertungsQuellen& q, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Neu();

private:
    CallList& l_;
    AnrDaten& d_;
    const AuswertungsQuellen& q_;
    std::vector<std::string> titel_;
};

// "AnrTlnDatAllBox" ("Anrufliste"): tree, list and status bar of the calls.
class AnrTlnDatAllBox final : public QDialog {
    Q_OBJECT
public:
    // `a` is the program's view state, whose participant table the list
    // shares with the evaluation window; the registry supplies the dialogs
    // the window opens.
    AnrTlnDatAllBox(AnrDaten& d, Auswertung& a, Grundeinst& g, AuswertungsQuellen q,
                    const Erweiterungen& registry, QWidget* parent = nullptr);

    void Befehl(int id);
    CallList& Liste() { return l_; }
    QTreeWidget* Baum() const { return baum_; }
    QTableView* Tabelle() const { return liste_; }
    std::array<QString, 3> Statustexte() const;
    ListComforts* Comforts() const { return comforts_; }
    void ListeDoppelklick(int zeile);
    void BaumDoppelklick();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Fuellen();
    void BaumBauen();

    AnrDaten& d_;
    Grundeinst& g_;
    AuswertungsQuellen q_;
    const Erweiterungen& registry_;
    CallList l_;
    QMenuBar* menu_ = nullptr;
    QAction* gekuerzt_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    QTableView* liste_ = nullptr;
    CallListModel* modell_ = nullptr;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 3> teile_{};
    ListComforts* comforts_ = nullptr;
};

// "Anruferliste": every call from the number of one record.
class AnrAllSelDlg final : public QDialog {
    Q_OBJECT
public:
    AnrAllSelDlg(const AnrDaten& d, std::size_t satz, const AuswertungsQuellen& q, QWidget* parent = nullptr);
};

// The main window's "&Anrufliste" (and after a call download): the window on
// the call data in memory, loading a file first when there is none.
void OpenCallList(const Erweiterungen& e, QWidget* owner, AnrDaten& d, Auswertung& a,
                  const ProgramLists& listen);

void RegisterCallList(Erweiterungen& e, AnrDaten& anr, Auswertung& auswertung, const ProgramLists& listen);

} // namespace kalvoran
