/*
 * Edits the toolbar's arrangement through two lists that are mere views of it. Each action copies
 * the arrangement from the toolbar, changes the copy and passes it to Uebernehmen, which sets it
 * on the toolbar and rebuilds both lists through Fuellen. Because nothing is edited in the lists
 * themselves, they cannot drift from the toolbar, and closing the dialog has nothing left to
 * apply. Row numbers in the right list equal indexes into the arrangement, which the actions rely
 * on.
 */
#include "shell/ui/TbAnpassenDlg.h"
#include "shell/ui/KontextHilfe.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shell/ui/HauptToolbar.h"

namespace kalvoran {
namespace {

// Item data under this role is the button's index in ToolbarKnoepfe(), the same number an
// arrangement holds.
constexpr int kPosRolle = Qt::UserRole;

// Makes a list entry for the button at index pos, which must be valid. The item has no owner until
// the caller adds it to a list.
QListWidgetItem* Eintrag(int pos) {
    const TbKnopf& k = ToolbarKnoepfe()[static_cast<std::size_t>(pos)];
    // The separator gets an empty image so that all texts line up.
    static const QIcon leer = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        return QIcon(p);
    }();
    auto* item = new QListWidgetItem(k.IstTrenner() ? leer : ToolbarBild(k.bild), ToolbarKnopfText(k));
    item->setData(kPosRolle, pos);
    return item;
}

QPushButton* Knopf(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TbAnpassenDlg::TbAnpassenDlg(HauptToolbar* toolbar) : QDialog(toolbar), toolbar_(toolbar) {
    setObjectName(QStringLiteral("TbAnpassenDlg"));
    setWindowTitle(QStringLiteral("Symbolleiste anpassen"));
    KontextHilfe::Einrichten(this, QStringLiteral("hauptfenster.html#anpassen"));
    verfuegbar_ = new QListWidget(this);
    verfuegbar_->setObjectName(QStringLiteral("verfuegbar"));
    aktuell_ = new QListWidget(this);
    aktuell_->setObjectName(QStringLiteral("aktuell"));
    for (QListWidget* l : {verfuegbar_, aktuell_}) {
        l->setIconSize(QSize(16, 16));
        l->setMinimumSize(330, 300);
    }
    hinzu_ = Knopf(QStringLiteral("&Hinzuf\u00fcgen ->"), "hinzufuegen", this);
    weg_ = Knopf(QStringLiteral("<- &Entfernen"), "entfernen", this);
    hoch_ = Knopf(QStringLiteral("Nach &oben"), "hoch", this);
    runter_ = Knopf(QStringLiteral("Nach &unten"), "runter", this);
    auto* zurueck = Knopf(QStringLiteral("&Zur\u00fccksetzen"), "zuruecksetzen", this);
    auto* schliessen = Knopf(QStringLiteral("&Schlie\u00dfen"), "schliessen", this);
    schliessen->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("&Verf\u00fcgbare Schaltfl\u00e4chen:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("&Aktuelle Schaltfl\u00e4chen:"), this), 0, 2);
    grid->addWidget(verfuegbar_, 1, 0, 2, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(hinzu_);
    mitte->addWidget(weg_);
    mitte->addStretch();
    grid->addLayout(mitte, 1, 1, 2, 1);
    grid->addWidget(aktuell_, 1, 2, 2, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(schliessen);
    rechts->addWidget(zurueck);
    rechts->addSpacing(16);
    rechts->addWidget(hoch_);
    rechts->addWidget(runter_);
    rechts->addStretch();
    grid->addLayout(rechts, 1, 3, 2, 1);
    // The buddies make the labels' Alt shortcuts focus the lists. The casts rely on the two labels
    // sitting in cells (0,0) and (0,2).
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(verfuegbar_);
    static_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget())->setBuddy(aktuell_);

    connect(hinzu_, &QPushButton::clicked, this, &TbAnpassenDlg::Hinzufuegen);
    connect(weg_, &QPushButton::clicked, this, &TbAnpassenDlg::Entfernen);
    connect(hoch_, &QPushButton::clicked, this, [this] { Verschieben(-1); });
    connect(runter_, &QPushButton::clicked, this, [this] { Verschieben(1); });
    connect(zurueck, &QPushButton::clicked, this, &TbAnpassenDlg::Zuruecksetzen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // A double click does the same as the button, acting on the current item.
    connect(verfuegbar_, &QListWidget::itemDoubleClicked, this, &TbAnpassenDlg::Hinzufuegen);
    connect(aktuell_, &QListWidget::itemDoubleClicked, this, &TbAnpassenDlg::Entfernen);
    connect(verfuegbar_, &QListWidget::currentRowChanged, this, &TbAnpassenDlg::Knoepfe);
    connect(aktuell_, &QListWidget::currentRowChanged, this, &TbAnpassenDlg::Knoepfe);
    // Has to come before the measuring below, because empty lists have no column width to report.
    Fuellen(0);
    // Wide enough for the longest text of any button, beside the scroll bar:
    // either list may come to hold it.
    int breite = std::max(verfuegbar_->sizeHintForColumn(0), aktuell_->sizeHintForColumn(0));
    // Room for the scroll bar, the frame on both sides and 8 pixels of slack; 330 stays the lower
    // limit.
    breite += aktuell_->verticalScrollBar()->sizeHint().width() + 2 * aktuell_->frameWidth() + 8;
    for (QListWidget* l : {verfuegbar_, aktuell_})
        l->setMinimumWidth(std::max(330, breite));
}

// Rebuilds both lists from the toolbar's arrangement and selects aktuelleZeile on the right,
// clamped to the rows there are. After the last of 5 entries (row 4) is removed, the call asks for
// row 4 and gets row 3.
void TbAnpassenDlg::Fuellen(int aktuelleZeile) {
    // Read before clear() loses it, so the left selection stays at its row; with no selection it
    // becomes row 0.
    const int links = std::max(verfuegbar_->currentRow(), 0);
    verfuegbar_->clear();
    aktuell_->clear();
    verfuegbar_->addItem(Eintrag(0)); // a separator can always be added
    for (int pos : FehlendeKnoepfe(toolbar_->Anordnung()))
        verfuegbar_->addItem(Eintrag(pos));
    for (int pos : toolbar_->Anordnung())
        aktuell_->addItem(Eintrag(pos));
    verfuegbar_->setCurrentRow(std::min(links, verfuegbar_->count() - 1));
    // An empty toolbar is allowed; clamp() would then get an upper bound of -1, below its lower
    // one.
    if (aktuell_->count() > 0)
        aktuell_->setCurrentRow(std::clamp(aktuelleZeile, 0, aktuell_->count() - 1));
    // Called directly as well, since the states depend on the number of rows too and an empty
    // right list gets no setCurrentRow().
    Knoepfe();
}

// Enables each button only where its action would do something: with 3 entries, row 0 cannot go up
// and row 2 cannot go down. currentRow() is -1 without a selection, which disables all three
// buttons of the right list.
void TbAnpassenDlg::Knoepfe() {
    const int zeile = aktuell_->currentRow();
    hinzu_->setEnabled(verfuegbar_->currentItem() != nullptr);
    weg_->setEnabled(zeile >= 0);
    hoch_->setEnabled(zeile > 0);
    runter_->setEnabled(zeile >= 0 && zeile + 1 < aktuell_->count());
}

void TbAnpassenDlg::Uebernehmen(const TbAnordnung& a, int aktuelleZeile) {
    toolbar_->SetzeAnordnung(a);
    Fuellen(aktuelleZeile);
}

void TbAnpassenDlg::Hinzufuegen() {
    QListWidgetItem* item = verfuegbar_->currentItem();
    if (!item)
        return;
    // Anordnung() is copied, since the toolbar's own arrangement should change through
    // SetzeAnordnung alone.
    TbAnordnung a = toolbar_->Anordnung();
    // Inserted in front of the selected toolbar entry, as the system does.
    const int ziel = aktuell_->currentRow() < 0 ? static_cast<int>(a.size()) : aktuell_->currentRow();
    a.insert(a.begin() + ziel, item->data(kPosRolle).toInt());
    // The new entry ends up selected, so the next one added goes in front of it. With nothing
    // selected, the entry is appended.
    Uebernehmen(a, ziel);
}

void TbAnpassenDlg::Entfernen() {
    const int zeile = aktuell_->currentRow();
    if (zeile < 0)
        return;
    TbAnordnung a = toolbar_->Anordnung();
    a.erase(a.begin() + zeile);
    // The same row number now denotes the entry that followed the removed one, so repeated clicks
    // remove a run of entries.
    Uebernehmen(a, zeile);
}

// richtung is -1 for up and 1 for down. A move past either end, or without a selection, changes
// nothing.
void TbAnpassenDlg::Verschieben(int richtung) {
    const int zeile = aktuell_->currentRow();
    const int ziel = zeile + richtung;
    TbAnordnung a = toolbar_->Anordnung();
    // zeile needs its own test: without a selection it is -1, and moving down would give the valid
    // target 0.
    if (zeile < 0 || ziel < 0 || ziel >= static_cast<int>(a.size()))
        return;
    std::swap(a[static_cast<std::size_t>(zeile)], a[static_cast<std::size_t>(ziel)]);
    // Selects the target row, so the moved entry stays selected and can be moved on.
    Uebernehmen(a, ziel);
}

void TbAnpassenDlg::Zuruecksetzen() {
    Uebernehmen(ToolbarStandard(), 0);
}

} // namespace kalvoran
