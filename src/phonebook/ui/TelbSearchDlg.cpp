/*
 * Looks up phone book entries while the user types and hands the chosen one back as the dialog's
 * result code. Each text change rebuilds the table, and column 0 of each row carries the entry's
 * Position. Both ways of choosing a row read that number through the current selection and pass it
 * to done(), so exec() returns it to the caller of RunSearch.
 */
#include "phonebook/ui/TelbSearchDlg.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/MessageBox.h"
#include "base/ui/QtText.h"
#include "data/Message.h"
#include "phonebook/TelbSearch.h"
#include "phonebook/Telefonbuch.h"
#include "shell/ui/ContextHelp.h"

namespace kalvoran {

namespace {
constexpr int kKeineZeile = 40332;
constexpr int kEntryRole = Qt::UserRole;
} // namespace

TelbSearchDlg::TelbSearchDlg(const Telefonbuch& buch, QWidget* owner) : QDialog(owner), book_(buch) {
    setObjectName(QStringLiteral("SearchDlg"));
    setWindowTitle(QStringLiteral("Suchdialog"));

    auto* label = new QLabel(QStringLiteral("Suchbegriff:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("id3102"));
    field_->setMaxLength(24);
    label->setBuddy(field_);

    liste_ = new QTableWidget(0, 2, this);
    liste_->setObjectName(QStringLiteral("id3105"));
    liste_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Rufnummer")});
    liste_->setShowGrid(true);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    // Two columns, each half the list's width.
    liste_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    liste_->horizontalHeader()->setHighlightSections(false);

    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id40227"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the search field would
    // press "Beenden" and close the dialog.
    beenden->setAutoDefault(false);

    auto* raster = new QGridLayout(this);
    raster->addWidget(label, 0, 0);
    raster->addWidget(field_, 0, 1);
    raster->addWidget(liste_, 1, 0, 1, 2);
    raster->addWidget(beenden, 2, 1, Qt::AlignRight);
    resize(420, 320);

    connect(field_, &QLineEdit::textChanged, this, &TelbSearchDlg::Suchen);
    connect(beenden, &QPushButton::clicked, this, &TelbSearchDlg::Beenden);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, &TelbSearchDlg::DoubleClicked);
    ContextHelp::Install(this, 30496, {{3102, 28775}, {3105, 28777}, {40227, 28741}});
}

void TelbSearchDlg::Suchen() {
    const std::string text = FromQString(field_->text());
    // An empty field leaves the results of the last search.
    if (text.empty())
        return;
    // Dropping the rows also drops the selection, so after a new search "Beenden" yields -1 until
    // a row is selected again.
    liste_->setRowCount(0);
    for (const TelbEintrag* e : TelbSuchen(book_, text)) {
        const int zeile = liste_->rowCount();
        liste_->insertRow(zeile);
        auto* name = new QTableWidgetItem(ToQString(FieldText(e->Satz().Name)));
        // The row keeps the number, not the pointer; SelectedPosition reads it back from this
        // column only.
        name->setData(kEntryRole, static_cast<int>(e->Position));
        liste_->setItem(zeile, 0, name);
        liste_->setItem(zeile, 1, new QTableWidgetItem(ToQString(FieldText(e->Satz().Telefonnummer))));
    }
}

int TelbSearchDlg::SelectedPosition() const {
    const QList<QTableWidgetItem*> gewaehlt = liste_->selectedItems();
    if (gewaehlt.isEmpty())
        return -1;
    // Whole rows are selected, so the first selected item may lie in either column; its row leads
    // to the name cell, which holds the Position.
    const QTableWidgetItem* name = liste_->item(gewaehlt.front()->row(), 0);
    return name ? name->data(kEntryRole).toInt() : -1;
}

void TelbSearchDlg::Beenden() {
    done(SelectedPosition());
}

void TelbSearchDlg::DoubleClicked() {
    const int pos = SelectedPosition();
    if (pos < 0) {
        MsgBoxId(kKeineZeile, message::kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    done(pos);
}

// Position 0 is a valid hit yet equals QDialog::Rejected, and 1 equals Accepted, so callers must
// test for a negative result instead of comparing with those codes.
int RunSearch(const Telefonbuch& buch, QWidget* owner) {
    TelbSearchDlg dlg(buch, owner);
    return dlg.exec();
}

} // namespace kalvoran
