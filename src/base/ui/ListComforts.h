#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;
class QWidget;

namespace kalvoran {

// The rows of a list as a spreadsheet or a mail takes them: a header line
// with the titles of the visible columns in their display order, then one
// line a row with the cell texts as shown, tab-separated. Only the rows not
// hidden; with `selectedOnly`, only the selected ones.
QString RowsAsTabText(const QTableView* table, bool selectedOnly);

// Comforts beside a list that the Parts do not define: a search field above
// it (Ctrl+F) that hides the rows not containing its text in a visible
// column, with "gefiltert: n von m" in the status bar, and Ctrl+C that copies
// the selected rows. The search only hides rows of the view: the model, its
// order, its sums and whatever a command reads from it stay as they are.
class ListComforts final : public QObject {
    Q_OBJECT
public:
    // Puts the search field into the layout place of `table` (above it).
    ListComforts(QTableView* table, QStatusBar* status);

    QLineEdit* SearchField() const { return field_; }
    QLabel* FilterLabel() const { return label_; }
    // Copies the selected rows to the clipboard ("Kopieren").
    void Copy();
    // Shows again only the rows that contain the search text.
    void Apply();
    int ShownRows() const;

private:
    QTableView* table_;
    QLineEdit* field_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace kalvoran
