#include "lists/ui/SmallListDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/ui/FormRows.h"
#include "base/ui/QtText.h"
#include "lists/CityPlus.h"
#include "lists/ui/ListenUi.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"

namespace kalvoran {

namespace {
constexpr int kNeu = 3167, kLoeschen = 40225, kErster = 40218, kVorheriger = 40219, kNaechster = 40220,
              kLetzter = 40221, kHilfe = 40226, kBeenden = 40227, kAbbrechen = 1132;

QPushButton* Knopf(QWidget* parent, const char* text, int id) {
    auto* b = new QPushButton(ToQString(text), parent);
    b->setObjectName(QStringLiteral("id%1").arg(id));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// City-Plus

CityPlusDlg::CityPlusDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CityPlusDlg");
    setWindowTitle(ToQString("City-Plus Teilnehmernummern"));
    auto* form = new QFormLayout;
    for (int i = 0; i < 5; ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("id%1").arg(3157 + i));
        f->setMaxLength(static_cast<int>(kCityPlusMax));
        f->setText(ToQString(Settings().CityPlusRnr[static_cast<std::size_t>(i)]));
        auto* label = new QLabel(QStringLiteral("Rufnummer &%1").arg(i + 1), this);
        label->setBuddy(f);
        form->addRow(label, f);
        fields_[static_cast<std::size_t>(i)] = f;
    }
    QPushButton* beenden = Knopf(this, "Beenden", kBeenden);
    beenden->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, &CityPlusDlg::Beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(beenden);
    layout->addLayout(zeile);
    ContextHelp::Install(this, 28679);
    fields_[0]->setFocus();
    resize(sizeHint().expandedTo(QSize(340, 0)));
}

bool CityPlusDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        fields_[0]->setFocus();
    return QDialog::event(e);
}

void CityPlusDlg::Beenden() {
    std::array<std::string, kCityPlusAnzahl> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = FromQString(fields_[i]->text());
    CityPlusUebernehmen(Settings().CityPlusRnr, texts);
    done(0);
}

// Provider

ProviderDlg::ProviderDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProviderDlg");
    setWindowTitle(ToQString("Eingabe Provider Rufnummern"));
    toolbar_ =
        ListenToolbar(this, {0, kNeu, kLoeschen, 0, kErster, kVorheriger, kNaechster, kLetzter, 0, kHilfe});
    ConnectListToolbar(toolbar_, this, [this](int command) { Command(command); });
    tabs_ = ListenTabs(
        this, 1114, [this] { return current_; }, [this](int i) { TabWaehlen(i); });

    name_ = new QLineEdit(this);
    name_->setObjectName("id1159");
    name_->setMaxLength(static_cast<int>(Grundeinst::kProviderNameMax));
    nummer_ = new QLineEdit(this);
    nummer_->setObjectName("id1161");
    nummer_->setMaxLength(static_cast<int>(Grundeinst::kProviderNumberMax));
    kommentar_ = new QPlainTextEdit(this);
    kommentar_->setObjectName("id1163");
    kommentar_->setTabChangesFocus(true);
    LimitCrLfLength(kommentar_, Grundeinst::kProviderCommentMax);

    auto* vorwahl = new QLabel(QStringLiteral("010-"), this);
    vorwahl->setObjectName("Vorwahl");
    auto* nummerZeile = new QHBoxLayout;
    nummerZeile->addWidget(vorwahl);
    nummerZeile->addWidget(nummer_, 1);
    auto* form = new QFormLayout;
    AddBuddyRow(*form, "&Bezeichnung", name_);
    AddBuddyRow(*form, "&Rufnummer", nummer_, nummerZeile);
    AddBuddyRow(*form, "&Kommentar", kommentar_);
    auto* seite = new QFrame(this);
    seite->setFrameShape(QFrame::StyledPanel);
    seite->setLayout(form);

    QPushButton* beenden = Knopf(this, "Beenden", kBeenden);
    QPushButton* abbrechen = Knopf(this, "Abbrechen", kAbbrechen);
    connect(beenden, &QPushButton::clicked, this, [this] { Command(kBeenden); });
    connect(abbrechen, &QPushButton::clicked, this, &ProviderDlg::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(abbrechen);

    QStatusBar* status = ListenStatusbar(this, 1004, &anzahl_);
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(8, 6, 8, 6);
    mitte->setSpacing(0);
    mitte->addWidget(tabs_);
    mitte->addWidget(seite, 1);
    mitte->addSpacing(6);
    mitte->addLayout(knoepfe);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(toolbar_);
    haupt->addLayout(mitte, 1);
    haupt->addWidget(status);

    ContextHelp::Install(
        this, 30976, {{1161, 30977}, {1159, 30978}, {1163, 30979}, {kAbbrechen, 28712}, {kBeenden, 28741}});

    // What earlier use left unsaved is dropped.
    LoadProviders(Settings());
    BuildTabs();
    current_ = 0;
    Zeigen(0);
    Refresh();
    name_->setFocus();
    resize(460, 300);
}

bool ProviderDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        name_->setFocus();
        Refresh();
    }
    return QDialog::event(e);
}

ProviderFields ProviderDlg::Fields() const {
    return {FromQString(name_->text()), FromQString(nummer_->text()),
            ZeilenZuCrLf(kommentar_->toPlainText())};
}

void ProviderDlg::Zeigen(int index) {
    const ProviderEintrag& e = Settings().Provider[static_cast<std::size_t>(std::clamp(index, 0, 19))];
    name_->setText(ToQString(e.Name));
    nummer_->setText(ToQString(e.Nummer));
    kommentar_->setPlainText(ZeilenVonCrLf(e.Kommentar));
}

void ProviderDlg::BuildTabs() {
    const QSignalBlocker sperre(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    const std::size_t n = ProviderAnzahl(Settings().Provider);
    for (std::size_t i = 0; i < n; ++i)
        tabs_->addTab(ToQString(Settings().Provider[i].Name));
    if (n == 0)
        tabs_->addTab(ToQString("Leer"));
}

void ProviderDlg::Refresh() {
    const int n = static_cast<int>(ProviderAnzahl(Settings().Provider));
    anzahl_->setText(EintraegeText(n));
    ToolbarAction(toolbar_, kLoeschen)->setEnabled(n >= 1);
    for (int command : {kErster, kVorheriger, kNaechster, kLetzter})
        ToolbarAction(toolbar_, command)->setEnabled(n >= 2);
}

bool ProviderDlg::Uebernehmen() {
    ProviderTabelle& t = Settings().Provider;
    const std::size_t i = static_cast<std::size_t>(std::clamp(current_, 0, 19));
    if (ProviderUebernehmen(t[i], Fields())) {
        tabs_->setTabText(current_, ToQString(t[i].Name));
        return false;
    }
    ProviderEntfernen(t, i);
    BuildTabs();
    Refresh();
    return true;
}

void ProviderDlg::Select(int index) {
    if (Uebernehmen() && index > current_)
        --index;
    current_ = std::clamp(index, 0, tabs_->count() - 1);
    {
        const QSignalBlocker sperre(tabs_);
        tabs_->setCurrentIndex(current_);
    }
    Zeigen(current_);
}

void ProviderDlg::TabWaehlen(int index) {
    Select(index);
}

void ProviderDlg::Command(int command) {
    ProviderTabelle& t = Settings().Provider;
    const int n = tabs_->count();
    switch (command) {
    case kNeu: {
        const bool entfernt = Uebernehmen();
        const int neu = ProviderNeu(t);
        if (neu < 0) {
            if (entfernt)
                Select(current_);
            return;
        }
        BuildTabs();
        current_ = neu;
        {
            const QSignalBlocker sperre(tabs_);
            tabs_->setCurrentIndex(neu);
        }
        Zeigen(neu);
        Refresh();
        return;
    }
    case kLoeschen: {
        const int vorher = current_;
        ProviderEntfernen(t, static_cast<std::size_t>(std::clamp(vorher, 0, 19)));
        BuildTabs();
        current_ = std::clamp(vorher - 1, 0, tabs_->count() - 1);
        {
            const QSignalBlocker sperre(tabs_);
            tabs_->setCurrentIndex(current_);
        }
        Zeigen(current_);
        Refresh();
        return;
    }
    case kErster:
        Select(0);
        return;
    case kLetzter:
        Select(n - 1);
        return;
    case kVorheriger:
        Select(current_ == 0 ? n - 1 : current_ - 1);
        return;
    case kNaechster:
        Select(current_ + 1 >= n ? 0 : current_ + 1);
        return;
    case kHilfe:
        HelpWindow::Instance().Context(30976);
        return;
    case kBeenden:
        Uebernehmen();
        SaveProviders(Settings());
        reject();
        return;
    default:
        return;
    }
}

void ProviderDlg::reject() {
    LoadProviders(Settings());
    done(0);
}

// Area codes

int AvonModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(search_.Zeilen());
}

int AvonModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant AvonModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= search_.Zeilen())
        return {};
    const auto zeile = static_cast<std::size_t>(index.row());
    return ToQString(index.column() == 0 ? search_.Rufnummer(zeile) : search_.OrtLand(zeile));
}

QVariant AvonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Rufnummer") : QStringLiteral("Ort/Land");
}

SearchDlg::SearchDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SearchDlg");
    setWindowTitle(QStringLiteral("Suchdialog"));
    field_ = new QLineEdit(this);
    field_->setObjectName("id3102");
    field_->setMaxLength(static_cast<int>(AvonSearch::kTextMax));
    auto* label = new QLabel(ToQString("Suchbegriff:"), this);
    label->setBuddy(field_);
    model_ = new AvonModel(search_, this);
    liste_ = new QTableView(this);
    liste_->setObjectName("id3105");
    liste_->setModel(model_);
    liste_->setShowGrid(true);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->horizontalHeader()->setSectionsMovable(true);
    liste_->verticalHeader()->hide();
    // Every row is as high as the first: the view need not measure thousands.
    liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 4);
    connect(liste_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Copy(i.row()); });
    connect(field_, &QLineEdit::textChanged, this, &SearchDlg::Suchen);

    QPushButton* beenden = Knopf(this, "Beenden", kBeenden);
    connect(beenden, &QPushButton::clicked, this, &SearchDlg::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(field_, 0, 1);
    layout->addWidget(liste_, 1, 0, 1, 2);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(beenden);
    layout->addLayout(zeile, 2, 0, 1, 2);
    ContextHelp::Install(this, 30480, {{3102, 28775}, {3105, 28777}, {kBeenden, 28741}});
    resize(420, 360);
    search_.Oeffnen(this);
}

SearchDlg::~SearchDlg() {
    search_.Close();
}

void SearchDlg::Suchen(const QString& text) {
    if (search_.TextGeaendert(this, FromQString(text))) {
        model_->Neu();
        Spalten();
    }
}

void SearchDlg::Spalten() {
    // A quarter of the width for the code, the rest for the place.
    const int width = liste_->viewport()->width();
    liste_->setColumnWidth(0, width / 4);
    liste_->setColumnWidth(1, width - width / 4);
}

void SearchDlg::Copy(int zeile) {
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= search_.Zeilen())
        return;
    QGuiApplication::clipboard()->setText(ToQString(search_.Kopiertext(static_cast<std::size_t>(zeile))));
}

void SearchDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Spalten();
}

void SearchDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Spalten();
}

} // namespace kalvoran
