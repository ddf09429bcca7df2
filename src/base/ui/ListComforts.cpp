/*
 * Gives a table a search field, a filter count and a row-wise Ctrl+C. The constructor swaps a
 * container into the table's place, puts field and table into it and connects typing and model
 * changes to Apply, which sets the hidden flag of the view's rows. Copying goes from the key
 * filter through Copy to RowsAsTabText, which leaves out rows with that flag. Search and copy both
 * take their columns from ShownColumns, so a hidden column is neither searched nor copied.
 */
#include "base/ui/ListComforts.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace kalvoran {

namespace {

// The columns a user sees, in their display order.
std::vector<int> ShownColumns(const QTableView* table) {
    std::vector<int> spalten;
    const QHeaderView* kopf = table->horizontalHeader();
    for (int v = 0; v < kopf->count(); ++v) {
        // The header counts positions as displayed, while the model wants logical columns; after
        // the user moves a column the two differ.
        const int logisch = kopf->logicalIndex(v);
        // A column can also be out of sight by having a width of 0 without being marked hidden.
        if (!kopf->isSectionHidden(logisch) && kopf->sectionSize(logisch) > 0)
            spalten.push_back(logisch);
    }
    return spalten;
}

// A tab or a line break inside a cell would split it in the receiving sheet.
QString CellForTab(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString Cell(const QAbstractItemModel* m, int row, int column) {
    return m->data(m->index(row, column), Qt::DisplayRole).toString();
}

// Ctrl+C on the list copies rows, not the single cell the view would copy.
class CopyKeyFilter final : public QObject {
public:
    CopyKeyFilter(ListComforts* c, QObject* parent) : QObject(parent), c_(c) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt offers a key as ShortcutOverride before it looks for shortcuts. Accepting it there
        // keeps a Ctrl+C shortcut elsewhere from taking the key, so it comes back as a KeyPress;
        // only that second event copies, or one press would copy twice.
        if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Copy)) {
                e->accept();
                if (e->type() == QEvent::KeyPress)
                    c_->Copy();
                // Ends the event here, so the view's own copying does not replace the clipboard
                // text.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    ListComforts* c_;
};

} // namespace

QString RowsAsTabText(const QTableView* table, bool selectedOnly) {
    const QAbstractItemModel* m = table->model();
    if (!m)
        return {};
    // Taken once, so that the header line and the data lines agree in columns and order.
    const std::vector<int> spalten = ShownColumns(table);
    QStringList zeilen;
    QStringList kopf;
    for (int s : spalten)
        kopf << CellForTab(m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString());
    zeilen << kopf.join(QLatin1Char('\t'));
    std::vector<int> reihen;
    if (selectedOnly && table->selectionModel()) {
        // The selection model lists rows in no promised order; sorting brings them into the order
        // of the list.
        for (const QModelIndex& i : table->selectionModel()->selectedRows())
            reihen.push_back(i.row());
        std::sort(reihen.begin(), reihen.end());
    } else {
        for (int r = 0; r < m->rowCount(); ++r)
            reihen.push_back(r);
    }
    for (int r : reihen) {
        // Applies to selected rows too: one that the search has hidden since stays out.
        if (table->isRowHidden(r))
            continue;
        QStringList zellen;
        for (int s : spalten)
            zellen << CellForTab(Cell(m, r, s));
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

ListComforts::ListComforts(QTableView* table, QStatusBar* status) : QObject(table), table_(table) {
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("listSearch"));
    field_->setPlaceholderText(QStringLiteral("In der Liste suchen (Strg+F)"));
    field_->setClearButtonEnabled(true);
    field_->setToolTip(
        QStringLiteral("Zeigt nur die Zeilen, die den Text in einer sichtbaren Spalte enthalten"));

    // The field goes where the list was, the list below it.
    auto* platz = new QWidget;
    auto* spalte = new QVBoxLayout(platz);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    // Must be read before the table moves into the new layout, which changes its parent.
    QWidget* parent = table->parentWidget();
    if (auto* teiler = qobject_cast<QSplitter*>(parent)) {
        teiler->replaceWidget(teiler->indexOf(table), platz);
    } else if (parent && parent->layout()) {
        // replaceWidget hands back the layout item that held the table, and the caller owns it.
        // Deleting it leaves the table itself alive.
        delete parent->layout()->replaceWidget(table, platz);
    }
    spalte->addWidget(field_);
    // Stretch 1 gives the table the spare height; the field keeps its own.
    spalte->addWidget(table, 1);

    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("listSearchCount"));
    label_->hide();
    if (status)
        status->addPermanentWidget(label_);

    // Bound to the whole window, so Ctrl+F works wherever the focus is in it. The table has to be
    // in its final window by now, since the shortcut stays with the window found here.
    auto* suchen = new QShortcut(QKeySequence::Find, table->window());
    connect(suchen, &QShortcut::activated, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        field_->selectAll();
    });
    table->installEventFilter(new CopyKeyFilter(this, this));

    connect(field_, &QLineEdit::textChanged, this, &ListComforts::Apply);
    // The table needs its model before this constructor runs: a model set later is not connected,
    // and its changes would not start a new search.
    if (QAbstractItemModel* m = table->model()) {
        // Rows the model rebuilt or reordered are searched again.
        connect(m, &QAbstractItemModel::modelReset, this, &ListComforts::Apply);
        connect(m, &QAbstractItemModel::layoutChanged, this, &ListComforts::Apply);
        connect(m, &QAbstractItemModel::rowsInserted, this, &ListComforts::Apply);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &ListComforts::Apply);
        connect(m, &QAbstractItemModel::dataChanged, this, &ListComforts::Apply);
    }
}

void ListComforts::Copy() {
    // selectedRows counts only rows selected across their full width. Without one the clipboard
    // keeps its content instead of receiving a bare header line.
    if (!table_->selectionModel() || table_->selectionModel()->selectedRows().isEmpty())
        return;
    QApplication::clipboard()->setText(RowsAsTabText(table_, true));
}

void ListComforts::Apply() {
    const QAbstractItemModel* m = table_->model();
    if (!m)
        return;
    // A search text of nothing but spaces counts as empty and shows every row again.
    const QString text = field_->text().trimmed();
    const int n = m->rowCount();
    const std::vector<int> spalten = ShownColumns(table_);
    int shown = 0;
    for (int r = 0; r < n; ++r) {
        bool passt = text.isEmpty();
        for (std::size_t i = 0; !passt && i < spalten.size(); ++i)
            passt = Cell(m, r, spalten[i]).contains(text, Qt::CaseInsensitive);
        // Equal values mean that the view is out of date: a hidden row that matches, or a shown
        // one that does not. Rows already right are left alone, which spares the view needless
        // layout work.
        if (table_->isRowHidden(r) == passt)
            table_->setRowHidden(r, !passt);
        shown += passt ? 1 : 0;
    }
    // The count appears only while a search is active, for example "gefiltert: 3 von 12".
    label_->setVisible(!text.isEmpty());
    label_->setText(QStringLiteral("gefiltert: %1 von %2").arg(shown).arg(n));
}

// Counts by the view's hidden flags, not by the search text, so rows hidden by other code are left
// out as well; 0 without a model.
int ListComforts::ShownRows() const {
    int shown = 0;
    for (int r = 0; r < (table_->model() ? table_->model()->rowCount() : 0); ++r)
        shown += table_->isRowHidden(r) ? 0 : 1;
    return shown;
}

} // namespace kalvoran
