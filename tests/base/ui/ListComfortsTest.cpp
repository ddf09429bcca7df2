/*
 * Checks ListComforts, which adds a search field, a label for the number of shown rows and copying
 * by Ctrl+C to a table, and RowsAsTabText, which builds the copied text. The fixture sets up a
 * window with three rows and attaches the comforts last. Searching hides rows in the view and
 * leaves the model alone, and copying follows the view: it takes the selected rows that are shown,
 * with the visible columns in their visual order.
 */
#include "base/ui/ListComforts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace kalvoran {
namespace {

// A window as the lists have it: a table in a layout, a status bar below.
struct Comforts : ::testing::Test {
    QWidget window;
    QStandardItemModel model{0, 3};
    // Created without a parent; the layout in SetUp makes the table and the status bar children of
    // the window, which then deletes them.
    QTableView* table = new QTableView;
    QStatusBar* status = new QStatusBar;
    ListComforts* comforts = nullptr;
    // The clipboard belongs to the whole desktop, so its text is kept here and put back in
    // TearDown.
    QString clipboardBefore = QApplication::clipboard()->text();

    void SetUp() override {
        model.setHorizontalHeaderLabels({"Name", "Nummer", "Ort"});
        const char* const rows[][3] = {{"Meier", "0891234", "M\u00fcnchen"},
                                       {"Schulz", "030777", "Berlin"},
                                       {"Huber", "0897788", "Tab\there"}};
        for (const auto& r : rows)
            model.appendRow({new QStandardItem(QString::fromUtf8(r[0])), new QStandardItem(r[1]),
                             new QStandardItem(QString::fromUtf8(r[2]))});
        table->setModel(&model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* l = new QVBoxLayout(&window);
        l->addWidget(table);
        l->addWidget(status);
        // The table must be in the layout by now, because the search field is placed under the
        // same parent.
        comforts = new ListComforts(table, status);
        // isVisible() is false for children of a hidden window, so the checks on the label need
        // the window shown.
        window.show();
    }
    void TearDown() override { QApplication::clipboard()->setText(clipboardBefore); }
};

TEST_F(Comforts, CopiesTheSelectedRowsAsShownWithAHeaderLine) {
    // Shown as the user arranged them: "Ort" first, "Nummer" hidden.
    table->horizontalHeader()->moveSection(2, 0);
    // Columns are hidden by their number in the model, so 1 is still "Nummer" after the move
    // above.
    table->setColumnHidden(1, true);
    table->selectionModel()->select(model.index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(model.index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(RowsAsTabText(table, true),
              QString::fromUtf8("Ort\tName\nM\u00fcnchen\tMeier\nTab here\tHuber\n"))
        << "rows in list order, a tab inside a cell no column of its own";

    // Emptied first, so that older text cannot pass for the copy.
    QApplication::clipboard()->clear();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), RowsAsTabText(table, true))
        << "Ctrl+C copies the rows, not the one current cell";
}

TEST_F(Comforts, SearchHidesRowsWithoutTheTextAndCountsTheRest) {
    QLineEdit* field = comforts->SearchField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parentWidget(), table->parentWidget()) << "the field sits above the list";
    EXPECT_FALSE(comforts->FilterLabel()->isVisible());

    // A widget has the focus only while its window is active, which hasFocus() below depends on.
    QApplication::setActiveWindow(&window);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus()) << "Ctrl+F goes to the field";

    // Found in 0891234 and 0897788 but not in 030777, so row 1 is hidden.
    field->setText("089"); // numbers
    EXPECT_EQ(comforts->ShownRows(), 2);
    EXPECT_TRUE(table->isRowHidden(1));
    EXPECT_EQ(comforts->FilterLabel()->text(), "gefiltert: 2 von 3");
    EXPECT_TRUE(comforts->FilterLabel()->isVisible());

    field->setText(QString::fromUtf8("m\u00fcnchen")); // case ignored
    EXPECT_EQ(comforts->ShownRows(), 1);
    table->setColumnHidden(2, true);
    // "München" stands in column 2 alone. Apply repeats the search with the columns as they are
    // now, and the last match goes.
    comforts->Apply();
    EXPECT_EQ(comforts->ShownRows(), 0) << "only visible columns count";
    table->setColumnHidden(2, false);

    field->setText("Schulz");
    table->selectAll();
    EXPECT_EQ(RowsAsTabText(table, true), "Name\tNummer\tOrt\nSchulz\t030777\tBerlin\n")
        << "hidden rows are not copied";

    // A model that rebuilds its rows is searched again.
    model.appendRow({new QStandardItem("Schulze"), new QStandardItem("1"), new QStandardItem("")});
    // "Schulze" contains "Schulz" too. Apply is not called here: the inserted row alone must bring
    // the label up to date.
    EXPECT_EQ(comforts->FilterLabel()->text(), "gefiltert: 2 von 4");
    // An empty search text brings back all rows, and the label has nothing left to report.
    field->clear();
    EXPECT_EQ(comforts->ShownRows(), 4);
    EXPECT_FALSE(comforts->FilterLabel()->isVisible());
}

} // namespace
} // namespace kalvoran
