#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>
#include <vector>

#include "phonebook/ui/TelbViewFrame.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTableView;
class QToolBar;

namespace kalvoran {

struct Registry;

class ListComforts;
class PhoneBookSlot;
class TelbEintrag;
class TelbForm;

// The rows of the list view: references to the entries, their cell texts
// made when they are drawn, so that a thousand rows open and sort at once.
class TelbListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSpalten = 13;
    explicit TelbListModel(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The cell text of column n (Windows-1252).
    static std::string Cell(const TelbEintrag& e, int spalte);

    void Setzen(std::vector<TelbEintrag*> zeilen);
    // Sorts by column 0..9, case-insensitively; descending or ascending.
    void Sortieren(int spalte, bool aufsteigend);
    void ZeileEntfernen(int zeile);
    void ZeileGeaendert(int zeile);
    TelbEintrag* Eintrag(int zeile) const;
    const std::vector<TelbEintrag*>& Zeilen() const { return zeilen_; }

private:
    std::vector<TelbEintrag*> zeilen_;
};

// The list view "TelbListDlg" of the program's phone book. Ends with result 0.
class TelbListDlg final : public TelbViewFrame {
    Q_OBJECT
public:
    // The registry supplies the commands whose work belongs to other subsystems.
    TelbListDlg(const Registry& registry, PhoneBookSlot& telefonbuch, QWidget* owner);

    void Command(int id) override;
    // A click on the header of column n.
    void HeaderClicked(int spalte);
    // Edits the row's entry on a copy (3033, double-click).
    void ZeileEditieren(int zeile);

    QTableView* Liste() const { return liste_; }
    TelbListModel* Model() const { return model_; }
    QStatusBar* Status() const { return status_; }
    QMenuBar* Menue() const { return menue_; }
    QToolBar* Tools() const { return tools_; }
    ListComforts* Comforts() const { return comforts_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void CreateColumns();
    void SpaltenSpeichern();
    void Fill();
    void UpdateStatus();
    int SelectedRow() const;
    void RunExtension(int id);
    void Close() override;

    QMenuBar* menue_;
    QToolBar* tools_;
    QTableView* liste_;
    TelbListModel* model_;
    QStatusBar* status_;
    QLabel* statusDatei_;
    QLabel* statusAnzahl_;
    std::array<bool, TelbListModel::kSpalten> aufsteigend_{};
    ListComforts* comforts_ = nullptr;
    bool closed_ = false;
};

// "TelbEditDlg": the entry form without the T9 box, on the entry given.
// "Beenden" reads the form into it without the duplicate check; "Abbrechen"
// and the close box leave it as it was. The caller reads Gueltig.
class TelbEditDlg final : public QDialog {
    Q_OBJECT
public:
    TelbEditDlg(QWidget* owner, TelbEintrag& eintrag);
    TelbForm* Form() const { return form_; }

private:
    TelbEintrag& eintrag_;
    TelbForm* form_;
};

// "TelbSpaltenBox": the visible columns. 1 after "Beenden" (TelbFlags
// stored), 0 otherwise.
class TelbSpaltenBox final : public QDialog {
    Q_OBJECT
public:
    explicit TelbSpaltenBox(QWidget* owner);

private:
    std::vector<std::pair<QCheckBox*, int>> boxen_;
};

// Runs the list view. When it was left for the notebook view, command 40205
// goes to the main window.
int RunTelbListDlg(const Registry& e, PhoneBookSlot& telefonbuch, QWidget* owner);

} // namespace kalvoran
