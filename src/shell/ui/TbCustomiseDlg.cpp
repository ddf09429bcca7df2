#include "shell/ui/TbCustomiseDlg.h"
#include "shell/ui/ContextHelp.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shell/ui/MainToolbar.h"

namespace kalvoran {
namespace {

constexpr int kPosRole = Qt::UserRole;

QListWidgetItem* Eintrag(int pos) {
    const TbKnopf& k = ToolbarButtons()[static_cast<std::size_t>(pos)];
    // The separator gets an empty image so that all texts line up.
    static const QIcon leer = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        return QIcon(p);
    }();
    auto* item = new QListWidgetItem(k.IstTrenner() ? leer : ToolbarImage(k.image), ToolbarKnopfText(k));
    item->setData(kPosRole, pos);
    return item;
}

QPushButton* Knopf(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TbCustomiseDlg::TbCustomiseDlg(MainToolbar* toolbar) : QDialog(toolbar), toolbar_(toolbar) {
    setObjectName(QStringLiteral("TbAnpassenDlg"));
    setWindowTitle(QStringLiteral("Symbolleiste anpassen"));
    ContextHelp::Install(this, QStringLiteral("hauptfenster.html#anpassen"));
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("verfuegbar"));
    current_ = new QListWidget(this);
    current_->setObjectName(QStringLiteral("aktuell"));
    for (QListWidget* l : {available_, current_}) {
        l->setIconSize(QSize(16, 16));
        l->setMinimumSize(330, 300);
    }
    add_ = Knopf(QStringLiteral("&Hinzuf\u00fcgen ->"), "hinzufuegen", this);
    remove_ = Knopf(QStringLiteral("<- &Entfernen"), "entfernen", this);
    up_ = Knopf(QStringLiteral("Nach &oben"), "hoch", this);
    down_ = Knopf(QStringLiteral("Nach &unten"), "runter", this);
    auto* zurueck = Knopf(QStringLiteral("&Zur\u00fccksetzen"), "zuruecksetzen", this);
    auto* schliessen = Knopf(QStringLiteral("&Schlie\u00dfen"), "schliessen", this);
    schliessen->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("&Verf\u00fcgbare Schaltfl\u00e4chen:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("&Aktuelle Schaltfl\u00e4chen:"), this), 0, 2);
    grid->addWidget(available_, 1, 0, 2, 1);
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    mitte->addWidget(add_);
    mitte->addWidget(remove_);
    mitte->addStretch();
    grid->addLayout(mitte, 1, 1, 2, 1);
    grid->addWidget(current_, 1, 2, 2, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(schliessen);
    right->addWidget(zurueck);
    right->addSpacing(16);
    right->addWidget(up_);
    right->addWidget(down_);
    right->addStretch();
    grid->addLayout(right, 1, 3, 2, 1);
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(available_);
    static_cast<QLabel*>(grid->itemAtPosition(0, 2)->widget())->setBuddy(current_);

    connect(add_, &QPushButton::clicked, this, &TbCustomiseDlg::Add);
    connect(remove_, &QPushButton::clicked, this, &TbCustomiseDlg::Entfernen);
    connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
    connect(zurueck, &QPushButton::clicked, this, &TbCustomiseDlg::Reset);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(available_, &QListWidget::itemDoubleClicked, this, &TbCustomiseDlg::Add);
    connect(current_, &QListWidget::itemDoubleClicked, this, &TbCustomiseDlg::Entfernen);
    connect(available_, &QListWidget::currentRowChanged, this, &TbCustomiseDlg::Buttons);
    connect(current_, &QListWidget::currentRowChanged, this, &TbCustomiseDlg::Buttons);
    Fill(0);
    // Wide enough for the longest text of any button, beside the scroll bar:
    // either list may come to hold it.
    int width = std::max(available_->sizeHintForColumn(0), current_->sizeHintForColumn(0));
    width += current_->verticalScrollBar()->sizeHint().width() + 2 * current_->frameWidth() + 8;
    for (QListWidget* l : {available_, current_})
        l->setMinimumWidth(std::max(330, width));
}

void TbCustomiseDlg::Fill(int aktuelleZeile) {
    const int links = std::max(available_->currentRow(), 0);
    available_->clear();
    current_->clear();
    available_->addItem(Eintrag(0)); // a separator can always be added
    for (int pos : MissingButtons(toolbar_->Layout()))
        available_->addItem(Eintrag(pos));
    for (int pos : toolbar_->Layout())
        current_->addItem(Eintrag(pos));
    available_->setCurrentRow(std::min(links, available_->count() - 1));
    if (current_->count() > 0)
        current_->setCurrentRow(std::clamp(aktuelleZeile, 0, current_->count() - 1));
    Buttons();
}

void TbCustomiseDlg::Buttons() {
    const int zeile = current_->currentRow();
    add_->setEnabled(available_->currentItem() != nullptr);
    remove_->setEnabled(zeile >= 0);
    up_->setEnabled(zeile > 0);
    down_->setEnabled(zeile >= 0 && zeile + 1 < current_->count());
}

void TbCustomiseDlg::Uebernehmen(const TbLayout& a, int aktuelleZeile) {
    toolbar_->SetLayout(a);
    Fill(aktuelleZeile);
}

void TbCustomiseDlg::Add() {
    QListWidgetItem* item = available_->currentItem();
    if (!item)
        return;
    TbLayout a = toolbar_->Layout();
    // Inserted in front of the selected toolbar entry, as the system does.
    const int ziel = current_->currentRow() < 0 ? static_cast<int>(a.size()) : current_->currentRow();
    a.insert(a.begin() + ziel, item->data(kPosRole).toInt());
    Uebernehmen(a, ziel);
}

void TbCustomiseDlg::Entfernen() {
    const int zeile = current_->currentRow();
    if (zeile < 0)
        return;
    TbLayout a = toolbar_->Layout();
    a.erase(a.begin() + zeile);
    Uebernehmen(a, zeile);
}

void TbCustomiseDlg::Move(int richtung) {
    const int zeile = current_->currentRow();
    const int ziel = zeile + richtung;
    TbLayout a = toolbar_->Layout();
    if (zeile < 0 || ziel < 0 || ziel >= static_cast<int>(a.size()))
        return;
    std::swap(a[static_cast<std::size_t>(zeile)], a[static_cast<std::size_t>(ziel)]);
    Uebernehmen(a, ziel);
}

void TbCustomiseDlg::Reset() {
    Uebernehmen(ToolbarStandard(), 0);
}

} // namespace kalvoran
