#include "phonebook/ui/TelbSearchDlg.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/MessageBox.h"
#include "base/ui/QtText.h"
#include "data/Meldung.h"
#include "phonebook/TelbSuche.h"
#include "phonebook/Telefonbuch.h"
#include "shell/ui/KontextHilfe.h"

namespace kalvoran {

namespace {
constexpr int kKeineZeile = 40332;
constexpr int kEintragRolle = Qt::UserRole;
} // namespace

TelbSearchDlg::TelbSearchDlg(const Telefonbuch& buch, QWidget* owner) : QDialog(owner), buch_(buch) {
    setObjectName(QStringLiteral("SearchDlg"));
    setWindowTitle(QStringLiteral("Suchdialog"));

    auto* label = new QLabel(QStringLiteral("Suchbegriff:"), this);
    feld_ = new QLineEdit(this);
    feld_->setObjectName(QStringLiteral("id3102"));
    feld_->setMaxLength(24);
    label->setBuddy(feld_);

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
    beenden->setAutoDefault(false);

    auto* raster = new QGridLayout(this);
    raster->addWidget(label, 0, 0);
    raster->addWidget(feld_, 0, 1);
    raster->addWidget(liste_, 1, 0, 1, 2);
    raster->addWidget(beenden, 2, 1, Qt::AlignRight);
    resize(420, 320);

    connect(feld_, &QLineEdit::textChanged, this, &TelbSearchDlg::Suchen);
    connect(beenden, &QPushButton::clicked, this, &TelbSearchDlg::Beenden);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, &TelbSearchDlg::Doppelklick);
    KontextHilfe::Einrichten(this, 30496, {{3102, 28775}, {3105, 28777}, {40227, 28741}});
}

void TelbSearchDlg::Suchen() {
    const std::string text = FromQString(feld_->text());
    // An empty field leaves the results of the last search.
    if (text.empty())
        return;
    liste_->setRowCount(0);
    for (const TelbEintrag* e : TelbSuchen(buch_, text)) {
        const int zeile = liste_->rowCount();
        liste_->insertRow(zeile);
        auto* name = new QTableWidgetItem(ToQString(FeldText(e->Satz().Name)));
        name->setData(kEintragRolle, static_cast<int>(e->Position));
        liste_->setItem(zeile, 0, name);
        liste_->setItem(zeile, 1, new QTableWidgetItem(ToQString(FeldText(e->Satz().Telefonnummer))));
    }
}

int TelbSearchDlg::GewaehltePosition() const {
    const QList<QTableWidgetItem*> gewaehlt = liste_->selectedItems();
    if (gewaehlt.isEmpty())
        return -1;
    const QTableWidgetItem* name = liste_->item(gewaehlt.front()->row(), 0);
    return name ? name->data(kEintragRolle).toInt() : -1;
}

void TelbSearchDlg::Beenden() {
    done(GewaehltePosition());
}

void TelbSearchDlg::Doppelklick() {
    const int pos = GewaehltePosition();
    if (pos < 0) {
        MsgBoxId(kKeineZeile, meldung::kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    done(pos);
}

int SucheAusfuehren(const Telefonbuch& buch, QWidget* owner) {
    TelbSearchDlg dlg(buch, owner);
    return dlg.exec();
}

} // namespace kalvoran
