#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace kalvoran {

class Telefonbuch;

// "Suchdialog" of the phone book views: each change of the search field
// lists the entries whose number (a text beginning with a digit) or name
// begins with it. Ends with the Position of the chosen entry, or -1.
class TelbSearchDlg final : public QDialog {
    Q_OBJECT
public:
    TelbSearchDlg(const Telefonbuch& buch, QWidget* owner);

    QLineEdit* Suchfeld() const { return field_; }
    QTableWidget* Liste() const { return liste_; }

    // "Beenden": the selected row's entry, or -1 without a selection.
    void Beenden();
    // Double-click: the row's entry; without a selected row an information
    // box, and the dialog stays open.
    void DoubleClicked();

    void reject() override { done(-1); }

private:
    void Suchen();
    int SelectedPosition() const;

    const Telefonbuch& book_;
    QLineEdit* field_;
    QTableWidget* liste_;
};

// Runs the search dialog on buch.
int RunSearch(const Telefonbuch& buch, QWidget* owner);

} // namespace kalvoran
