// This view and TelbListDlg share their menus and toolbar (TelbMenus), their
// frame, status and ending (TelbViewFrame) and what their commands hand to
// other subsystems (TelbExchange). The rest stays apart: this one edits one
// entry at a time on its tab and walks the book, the list edits copies of its
// rows in a table and sorts them.

#include "phonebook/ui/TelbDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/MessageBox.h"
#include "base/ui/GermanCollation.h"
#include "base/ui/QtText.h"
#include "base/ui/SharedMnemonics.h"
#include "data/Meldung.h"
#include "phonebook/TelbDateiDialoge.h"
#include "phonebook/TelbSuche.h"
#include "phonebook/TelbTextFormate.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "phonebook/ui/TelbExchange.h"
#include "phonebook/ui/TelbFormular.h"
#include "phonebook/ui/TelbMenus.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "settings/Grundeinst.h"
#include "shell/Befehle.h"
#include "shell/ToolbarKnoepfe.h"
#include "shell/ui/Erweiterungen.h"
#include "shell/ui/HilfeFenster.h"
#include "shell/ui/KontextHilfe.h"
#include "shell/ui/MenuHilfe.h"

namespace kalvoran {

namespace {

constexpr int kHilfe = 30609;
constexpr int kTabZeichen = 13;
constexpr int kBaumZeichen = 24;
constexpr int kBaumGrenze = 2000;
constexpr int kEintragRolle = Qt::UserRole;

QString Tabtext(const TelbEintrag& e) {
    const std::string_view name = FeldText(e.Satz().Name);
    if (name.empty())
        return QStringLiteral("[Neu]");
    // A "&" in a name is text, not a mnemonic.
    return ToQString(name.substr(0, kTabZeichen)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString Tooltip(const TelbEintrag& e) {
    return ToQString(std::string(FeldText(e.Satz().Name)) + "," + std::string(FeldText(e.Satz().Vorname)));
}

QString Baumtext(const TelbEintrag& e) {
    return ToQString(std::string(FeldText(e.Satz().Name).substr(0, kBaumZeichen)) + ", " +
                     std::string(FeldText(e.Satz().Telefonnummer)));
}

TelbEintrag* EintragVon(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<TelbEintrag*>(item->data(0, kEintragRolle).value<quintptr>()) : nullptr;
}

} // namespace

TelbTabLeiste::TelbTabLeiste(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("id1094"));
    setUsesScrollButtons(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setDrawBase(true);
}

QSize TelbTabLeiste::tabSizeHint(int) const {
    if (hoehe_ == 0)
        hoehe_ = fontMetrics().height() + 10;
    return {fontMetrics().horizontalAdvance(QLatin1Char('n')) * kTabZeichen + 16, hoehe_};
}

TelbDlg::TelbDlg(const Erweiterungen& registry, PhoneBookSlot& telefonbuch, QWidget* owner)
    : TelbViewFrame(registry, telefonbuch, owner) {
    setObjectName(QStringLiteral("TelbDlg"));
    setWindowTitle(QStringLiteral("Telefonbuch"));

    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("Menue201"));
    // Without an Access driver there is no database exchange.
    const TelbMenuOptions menuOptions{[this](int befehl) { Befehl(befehl); }, Settings().AccessDriver != 0,
                                      (Settings().TbFlags & kTbFlat) != 0};
    BuildTelbMenu(menue_, TelbView::Notebook, menuOptions);
    werkzeuge_ = new QToolBar(this);
    werkzeuge_->setObjectName(QStringLiteral("id1096"));
    werkzeuge_->setIconSize(QSize(16, 16));
    BuildTelbToolbar(werkzeuge_, TelbView::Notebook, menuOptions);

    baum_ = new QTreeWidget(this);
    baum_->setObjectName(QStringLiteral("id1110"));
    baum_->setHeaderHidden(true);
    baum_->setRootIsDecorated(false);
    baum_->setUniformRowHeights(true);
    baum_->setMinimumWidth(200);

    tabs_ = new TelbTabLeiste(this);
    formular_ = new TelbFormular(true, true, this);

    status_ = NewStatusBar(statusDatei_, statusAnzahl_);
    statusDatei_->setObjectName(QStringLiteral("TelbookText"));
    statusAnzahl_->setObjectName(QStringLiteral("Anzahl"));
    statusAnzahl_->setFrameShape(QFrame::StyledPanel);

    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(0);
    rechts->addWidget(tabs_);
    auto* seite = new QFrame(this);
    seite->setFrameShape(QFrame::StyledPanel);
    auto* seitenLayout = new QVBoxLayout(seite);
    seitenLayout->addWidget(formular_);
    rechts->addWidget(seite, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(baum_);
    mitte->addLayout(rechts, 1);
    auto* innen = new QWidget(this);
    innen->setLayout(mitte);
    LayOut(menue_, werkzeuge_, innen, status_);

    MenuHilfeAnbinden(menue_, status_);
    StatusAktualisieren();

    Fuellen();
    Betreten(telefonbuch_.Book().index());
    BaumSortieren();

    connect(tabs_, &QTabBar::currentChanged, this, &TelbDlg::TabGewechselt);
    connect(baum_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { BaumGewaehlt(item); });
    KontextHilfe::Einrichten(this, kHilfe,
                             {{1110, 30465},
                              {1095, 30466},
                              {1100, 30467},
                              {1101, 30468},
                              {1108, 30469},
                              {1109, 30470},
                              {1102, 30471},
                              {1106, 30472},
                              {1107, 30473},
                              {1105, 30474},
                              {1103, 30475},
                              {1104, 30476}});
    // " &Telefonnummer" and "&T9 Eintrag" share their letter.
    GuardSharedMnemonics(this);
}

TelbDlg::~TelbDlg() {
    // The phone book outlives the view: no entry keeps a handle of it.
    if (Telefonbuch* b = telefonbuch_.Current()) {
        for (TelbEintrag* e = b->Erster(); e; e = e->Naechster())
            e->BaumEintrag = nullptr;
    }
}

TelbEintrag* TelbDlg::EintragAnTab(int index) const {
    if (index < 0 || index >= tabs_->count())
        return nullptr;
    return reinterpret_cast<TelbEintrag*>(tabs_->tabData(index).value<quintptr>());
}

void TelbDlg::TabEinfuegen(int index, TelbEintrag* e) {
    const bool alt = intern_;
    intern_ = true;
    tabs_->insertTab(index, Tabtext(*e));
    tabs_->setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    tabs_->setTabToolTip(index, Tooltip(*e));
    e->Position = static_cast<std::uint16_t>(index);
    intern_ = alt;
}

void TelbDlg::Nummerieren() {
    for (int i = 0; i < tabs_->count(); ++i)
        EintragAnTab(i)->Position = static_cast<std::uint16_t>(i);
}

void TelbDlg::BaumEintragAnlegen(TelbEintrag* e) {
    const QSignalBlocker sperre(baum_);
    auto* item = new QTreeWidgetItem(QStringList{Baumtext(*e)});
    item->setData(0, kEintragRolle, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    baum_->addTopLevelItem(item);
    e->BaumEintrag = item;
}

void TelbDlg::BaumEintragLoeschen(TelbEintrag* e) {
    if (!e->BaumEintrag)
        return;
    const QSignalBlocker sperre(baum_);
    delete static_cast<QTreeWidgetItem*>(e->BaumEintrag);
    e->BaumEintrag = nullptr;
}

void TelbDlg::BaumSortieren() {
    const QSignalBlocker sperre(baum_);
    QList<QTreeWidgetItem*> items;
    while (baum_->topLevelItemCount() > 0)
        items.append(baum_->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return CompareGerman1252(FeldText(EintragVon(a)->Satz().Name), FeldText(EintragVon(b)->Satz().Name)) <
               0;
    });
    baum_->addTopLevelItems(items);
}

void TelbDlg::Fuellen() {
    Telefonbuch& b = telefonbuch_.Book();
    if (!b.Erster())
        b.EintragAnhaengen()->PlatzhalterSetzen();
    // A visible tab bar lays itself out after every insertion; hidden, once.
    const bool sichtbar = tabs_->isVisible();
    tabs_->setVisible(false);
    b.Zaehler = 0;
    for (TelbEintrag* e = b.Erster(); e; e = e->Naechster()) {
        e->BaumEintrag = nullptr;
        TabEinfuegen(b.Zaehler++, e);
        if (e->Gueltig == 1)
            BaumEintragAnlegen(e);
    }
    tabs_->setVisible(sichtbar || !isVisible());
    Betreten(0);
}

void TelbDlg::Leeren() {
    aktuell_ = nullptr;
    const bool sichtbar = tabs_->isVisible();
    tabs_->setVisible(false);
    intern_ = true;
    while (tabs_->count() > 0)
        tabs_->removeTab(tabs_->count() - 1);
    intern_ = false;
    tabs_->setVisible(sichtbar || !isVisible());
    const QSignalBlocker sperre(baum_);
    baum_->clear();
    if (Telefonbuch* b = telefonbuch_.Current()) {
        for (TelbEintrag* e = b->Erster(); e; e = e->Naechster())
            e->BaumEintrag = nullptr;
    }
}

void TelbDlg::NeuFuellen() {
    Leeren();
    Fuellen();
    BaumSortieren();
    StatusAktualisieren();
}

void TelbDlg::StatusAktualisieren() {
    ShowStatus(statusDatei_, statusAnzahl_);
}

int TelbDlg::TabEntfernen(int index) {
    TelbEintrag* e = EintragAnTab(index);
    if (!e)
        return tabs_->count();
    if (aktuell_ == e)
        aktuell_ = nullptr;
    intern_ = true;
    tabs_->removeTab(index);
    intern_ = false;
    BaumEintragLoeschen(e);
    Telefonbuch& b = telefonbuch_.Book();
    b.EintragEntfernen(e);
    // The view never shows an empty phone book: the placeholder stands in.
    if (!b.Erster()) {
        TelbEintrag* platzhalter = b.EintragAnhaengen();
        platzhalter->PlatzhalterSetzen();
        TabEinfuegen(0, platzhalter);
        BaumEintragAnlegen(platzhalter);
    }
    Nummerieren();
    return tabs_->count();
}

void TelbDlg::Verlassen() {
    TelbEintrag* e = aktuell_;
    if (!e)
        return;
    aktuell_ = nullptr;
    formular_->FormLesen(*e, true);
    const int index = e->Position;
    if (e->Gueltig == 0) {
        TabEntfernen(index);
        StatusAktualisieren();
        return;
    }
    tabs_->setTabToolTip(index, Tooltip(*e));
    const QString text = Tabtext(*e);
    if (text != tabs_->tabText(index) || !e->BaumEintrag) {
        tabs_->setTabText(index, text);
        BaumEintragLoeschen(e);
        BaumEintragAnlegen(e);
    } else {
        // A changed number shows in the item at once; only a rename moves it.
        static_cast<QTreeWidgetItem*>(e->BaumEintrag)->setText(0, Baumtext(*e));
    }
}

void TelbDlg::Betreten(int index) {
    if (tabs_->count() == 0)
        return;
    if (index < 0 || index >= tabs_->count())
        index = 0;
    intern_ = true;
    tabs_->setCurrentIndex(index);
    intern_ = false;
    aktuell_ = EintragAnTab(index);
    formular_->EintragZeigen(*aktuell_);
}

void TelbDlg::TabWaehlen(int index) {
    TelbEintrag* ziel = EintragAnTab(index);
    Verlassen();
    // Leaving may have removed the left entry and moved the others up.
    Betreten(ziel ? ziel->Position : 0);
}

void TelbDlg::TabGewechselt(int index) {
    if (intern_)
        return;
    TabWaehlen(index);
}

void TelbDlg::BaumGewaehlt(QTreeWidgetItem* item) {
    if (intern_ || !item)
        return;
    // Leaving the shown entry may delete and remake tree items, also the one
    // just chosen: go on after the tree's own handling, with the entry.
    const quintptr gewaehlt = item->data(0, kEintragRolle).value<quintptr>();
    QTimer::singleShot(0, this, [this, gewaehlt] {
        for (int i = 0; i < tabs_->count(); ++i) {
            if (tabs_->tabData(i).value<quintptr>() != gewaehlt)
                continue;
            if (i < kBaumGrenze && i != tabs_->currentIndex())
                TabWaehlen(i);
            return;
        }
    });
}

std::uint32_t TelbDlg::Uebernehmen(bool loeschen) {
    TelbEintrag* e = aktuell_;
    if (!e)
        return 0;
    formular_->FormLesen(*e, true);
    const std::uint32_t gueltig = e->Gueltig;
    if (gueltig == 0 && loeschen) {
        TabEntfernen(e->Position);
        StatusAktualisieren();
    }
    return gueltig;
}

void TelbDlg::Schliessen() {
    if (geschlossen_)
        return;
    geschlossen_ = true;
    Uebernehmen(true);
    done(0);
}

void TelbDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    tabs_->setVisible(true);
}

bool TelbDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        formular_->Feld(1095)->setFocus();
        StatusAktualisieren();
    }
    return QDialog::event(e);
}

void TelbDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    statusDatei_->setFixedWidth(std::max(0, width() * 5 / 6 - 8));
}

void TelbDlg::ErweiterungAusfuehren(int befehl) {
    const auto handler = RegisteredTelbCommand(registry_, befehl);
    if (!handler)
        return;
    // The operations read and may replace the phone book: the form goes in
    // first, and the view holds no entry while they run.
    const int vorher = tabs_->currentIndex();
    Uebernehmen(true);
    aktuell_ = nullptr;
    if (!HandsetBefehlBestaetigt(befehl, telefonbuch_.Book())) {
        Betreten(std::min(vorher, tabs_->count() - 1));
        return;
    }
    const int geaendert = handler(this);
    if (befehl == telb_command::kT9Read && KopfOhneNummer(telefonbuch_.Book())) {
        Leeren();
        telefonbuch_.Book().EintragEntfernen(telefonbuch_.Book().Erster());
    }
    if (geaendert == 1 || befehl == telb_command::kT9Read)
        NeuFuellen();
    else
        Betreten(std::min(vorher, tabs_->count() - 1));
}

void TelbDlg::Befehl(int befehl) {
    Telefonbuch& b = telefonbuch_.Book();
    const int cur = tabs_->currentIndex();
    const auto anzeigen = [this, cur] {
        if (!aktuell_)
            Betreten(std::min(cur, tabs_->count() - 1));
    };
    switch (befehl) {
    case telb_command::kNew: {
        if (Uebernehmen(false) != 1)
            return;
        TelbEintrag* e = b.EintragAnhaengen();
        if (!e)
            return;
        const int n = tabs_->count();
        TabEinfuegen(n, e);
        Nummerieren();
        StatusAktualisieren();
        TabWaehlen(n);
        return;
    }
    case telb_command::kFirst:
    case telb_command::kPrevious:
    case telb_command::kNext:
    case telb_command::kLast: {
        const bool entfernt = cur >= 0 && Uebernehmen(true) == 0;
        const int n = tabs_->count();
        int ziel = 0;
        if (befehl == telb_command::kLast)
            ziel = n - 1;
        else if (befehl == telb_command::kNext)
            ziel = entfernt ? (cur < n ? cur : 0) : (cur + 1) % n;
        else if (befehl == telb_command::kPrevious)
            ziel = entfernt ? (cur > 0 ? cur - 1 : n - 1) : (cur + n - 1) % n;
        TabWaehlen(ziel);
        return;
    }
    case telb_command::kOpen:
        if (AskSaveChanges(Settings().Telbook) == IDYES) {
            Uebernehmen(true);
            anzeigen();
            Sichern(this, telefonbuch_);
        }
        if (Oeffnen(this, telefonbuch_))
            NeuFuellen();
        StatusAktualisieren();
        return;
    case telb_command::kSave:
        Uebernehmen(true);
        anzeigen();
        Sichern(this, telefonbuch_);
        StatusAktualisieren();
        return;
    case telb_command::kDelete: {
        if (cur < 0)
            return;
        aktuell_ = nullptr;
        TabEntfernen(cur);
        Betreten(cur > 0 ? cur - 1 : 0);
        StatusAktualisieren();
        return;
    }
    case telb_command::kHelp:
        HilfeFenster::Instanz().Kontext(kHilfe);
        return;
    case telb_command::kClose:
        Uebernehmen(true);
        anzeigen();
        if (AskSaveChanges(Settings().Telbook) == IDYES)
            Sichern(this, telefonbuch_);
        geschlossen_ = true;
        done(0);
        return;
    case telb_command::kSearch: {
        Uebernehmen(true);
        anzeigen();
        const int pos = SucheAusfuehren(telefonbuch_.Book(), this);
        if (pos >= 0 && pos < tabs_->count())
            TabWaehlen(pos);
        return;
    }
    case telb_command::kListView:
        Uebernehmen(true);
        WantOtherView();
        geschlossen_ = true;
        done(0);
        return;
    case telb_command::kKal98Export: {
        TelbKal98Export(this, telefonbuch_.Book());
        return;
    }
    case telb_command::kVCardImport:
        Uebernehmen(true);
        anzeigen();
        TelbVCardImport(this, telefonbuch_.Book(), [this] { NeuFuellen(); });
        return;
    case telb_command::kVCardExport:
    case telb_command::kCsvExport:
        Uebernehmen(true);
        anzeigen();
        TelbExport(this, befehl, telefonbuch_.Book());
        return;
    case telb_command::kDatabaseImport:
    case telb_command::kDatabaseExport:
    case telb_command::kSpeedDialRead:
    case telb_command::kSpeedDialWrite:
    case telb_command::kT9Write:
    case telb_command::kT9Read:
    case telb_command::kT9Delete:
        ErweiterungAusfuehren(befehl);
        return;
    default:
        return;
    }
}

int TelbDlgAusfuehren(const Erweiterungen& e, PhoneBookSlot& telefonbuch, QWidget* owner,
                      const TelbStand* vorher) {
    const TelbStand beimOeffnen = TelbStandNehmen(telefonbuch.Book());
    RunTelbView<TelbDlg>(e, telefonbuch, owner, befehl::TelbListe);
    // "Öffnen" in the view may have replaced the book: the one now in the slot counts.
    return TelbStandNehmen(telefonbuch.Book()) == (vorher ? *vorher : beimOeffnen) ? 0 : 1;
}

} // namespace kalvoran
