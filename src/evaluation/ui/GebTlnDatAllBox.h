#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "data/Datum.h"
#include "evaluation/Auswertung.h"
#include "evaluation/AuswertungSources.h"

class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvoran {

struct Registry;

struct Grundeinst;
class ListComforts;

// The window's commands that other subsystems register: the list's print
// and the export into a database table.
inline constexpr int kPrintList = 3012;
inline constexpr int kExportToDatabase = 40262;

// The window's preview commands ("Seitenansicht"), one beside each print
// command; the print subsystem registers them with the print commands.
inline constexpr int kPreviewList = 40460;       // 3012
inline constexpr int kPreviewTlnCalls = 40461;   // 40243
inline constexpr int kPreviewTlnPrivate = 40462; // 40244
inline constexpr int kPreviewSumPrivate = 40463; // 40248
inline constexpr int kPreviewSumCalls = 40464;   // 40246

// The rows of the evaluation as a virtual list: every cell text is produced
// when the view asks for it.
class GebListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    GebListModel(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                 QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void Neu();                         // the rows changed
    void Zeichnen();                    // the texts changed, not the rows
    std::array<int, kSpalten> bilder{}; // header images 0..4
    std::array<bool, kSpalten> visible{};

private:
    Auswertung& a_;
    GebDaten& d_;
    const Grundeinst& g_;
    const AuswertungSources& q_;
    std::vector<std::string> title_;
};

// "GebTlnDatAllBox": tree of selections, list of records, status bar.
class GebTlnDatAllBox final : public QDialog {
    Q_OBJECT
public:
    // `a` is the program's view state, which the call list and the printouts
    // share; the registry supplies the commands other subsystems add and the
    // dialogs the window opens.
    GebTlnDatAllBox(GebDaten& d, Auswertung& a, Grundeinst& g, AuswertungSources q, const Registry& registry,
                    QWidget* parent = nullptr);
    ~GebTlnDatAllBox() override;

    void Command(int id);
    Auswertung& State() { return a_; }
    QTreeWidget* Baum() const { return baum_; }
    QTableView* Liste() const { return liste_; }
    GebListModel* Model() const { return model_; }
    std::array<QString, 3> Statustexte() const;
    // The fourth status part: records of no participant, an active filter.
    QString NoticeText() const;
    ListComforts* Comforts() const { return comforts_; }
    // The line beside the status bar on a download that stopped early; empty
    // when none applies to the shown file.
    QString CutShortText() const;
    // The period the window opened with (the save command uses it).
    const Datum& OpeningOf() const { return openFrom_; }

    // The participants dialog of the tree's double click, opening on the
    // tab the look-ups chose, and the phone book's notebook view of the
    // list's double click: both as the registry has them.
    static int TeilnehmerDialog(const Registry& registry, QWidget* owner);
    static int TelefonbuchDialog(const Registry& registry, QWidget* owner);

    // The sort images 9 x 9 (indices 0..4).
    static QIcon SortImage(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CsvExportieren();
    void Run(bool ausserhalb);
    void FillTree();
    void CreateColumns();
    void SpaltenSpeichern();
    void HeaderImages(int geklickt);
    void OnHeaderClick(int spalte);
    void FillMenu(QMenu* m, bool popup, int gruppe = -1);
    void PreviewMenu(QMenu* ansicht);
    void AppendCopy(QMenu* popup);
    void ListDoubleClicked();
    void TreeDoubleClicked();
    int SelectedSatz() const;

    GebDaten& d_;
    Grundeinst& g_;
    AuswertungSources q_;
    const Registry& registry_;
    Auswertung& a_;
    QMenuBar* menu_ = nullptr;
    QTreeWidget* baum_ = nullptr;
    QTableView* liste_ = nullptr;
    GebListModel* model_ = nullptr;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 3> parts_{};
    QLabel* notice_ = nullptr;
    ListComforts* comforts_ = nullptr;
    // Says that the shown file holds a download that stopped early.
    QLabel* cutShort_ = nullptr;
    QAction* telbAction_ = nullptr;
    Datum openFrom_, openTo_;
    bool shown_ = false;
    // The rows have been sorted (the header shows TlnGebSort's column): every
    // later run sorts its rows the same way.
    bool collated_ = false;
    bool columnWidths_ = false;
};

// Opens the window on the charge container (loading a file first when it is
// empty); the main window's "Gebührenerfassung".
void OpenEvaluationWindow(const Registry& e, QWidget* main, GebDaten& d, Auswertung& a,
                          const ProgramLists& listen);

// Registers the window with the main window, on the program's container and
// view state.
void RegisterAuswertung(Registry& e, GebDaten& geb, Auswertung& auswertung, const ProgramLists& listen);

} // namespace kalvoran
