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
#include "data/Message.h"
#include "phonebook/TelbFileDialogs.h"
#include "phonebook/TelbSearch.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "phonebook/ui/TelbExchange.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbMenus.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "settings/Grundeinst.h"
#include "shell/MenuCommands.h"
#include "shell/ToolbarButtons.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MenuHilfe.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

constexpr int kHilfe = 30609;
// Serves both the cut of a tab's text and the fixed tab width; the two must stay in step.
constexpr int kTabChars = 13;
constexpr int kTreeChars = 24;
// Tabs from this index on are not opened by a choice in the tree, see TreeSelected.
constexpr int kTreeLimit = 2000;
constexpr int kEntryRole = Qt::UserRole;

// The name is cut before its "&" is doubled, so the cut cannot split a pair: "Meier & Soehne"
// becomes "Meier & Soehn" and then "Meier && Soehn".
QString Tabtext(const TelbEintrag& e) {
    const std::string_view name = FieldText(e.Satz().Name);
    if (name.empty())
        return QStringLiteral("[Neu]");
    // A "&" in a name is text, not a mnemonic.
    return ToQString(name.substr(0, kTabChars)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString Tooltip(const TelbEintrag& e) {
    return ToQString(std::string(FieldText(e.Satz().Name)) + "," + std::string(FieldText(e.Satz().Vorname)));
}

QString Baumtext(const TelbEintrag& e) {
    return ToQString(std::string(FieldText(e.Satz().Name).substr(0, kTreeChars)) + ", " +
                     std::string(FieldText(e.Satz().Telefonnummer)));
}

// The item carries its entry's address as a number; it may be followed only while that entry
// exists.
TelbEintrag* EintragVon(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<TelbEintrag*>(item->data(0, kEntryRole).value<quintptr>()) : nullptr;
}

} // namespace

TelbTabBar::TelbTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("id1094"));
    setUsesScrollButtons(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setDrawBase(true);
}

// The index is ignored, which gives all tabs one size. The height is worked out at the first call
// and kept, with 0 meaning not yet known.
QSize TelbTabBar::tabSizeHint(int) const {
    if (height_ == 0)
        height_ = fontMetrics().height() + 10;
    return {fontMetrics().horizontalAdvance(QLatin1Char('n')) * kTabChars + 16, height_};
}

TelbDlg::TelbDlg(const Registry& registry, PhoneBookSlot& telefonbuch, QWidget* owner)
    : TelbViewFrame(registry, telefonbuch, owner) {
    setObjectName(QStringLiteral("TelbDlg"));
    setWindowTitle(QStringLiteral("Telefonbuch"));

    menue_ = new QMenuBar(this);
    menue_->setObjectName(QStringLiteral("Menue201"));
    // Without an Access driver there is no database exchange.
    const TelbMenuOptions menuOptions{[this](int command) { Command(command); }, Settings().AccessDriver != 0,
                                      (Settings().TbFlags & kTbFlat) != 0};
    BuildTelbMenu(menue_, TelbView::Notebook, menuOptions);
    tools_ = new QToolBar(this);
    tools_->setObjectName(QStringLiteral("id1096"));
    tools_->setIconSize(QSize(16, 16));
    BuildTelbToolbar(tools_, TelbView::Notebook, menuOptions);

    baum_ = new QTreeWidget(this);
    baum_->setObjectName(QStringLiteral("id1110"));
    baum_->setHeaderHidden(true);
    baum_->setRootIsDecorated(false);
    baum_->setUniformRowHeights(true);
    baum_->setMinimumWidth(200);

    tabs_ = new TelbTabBar(this);
    form_ = new TelbForm(true, true, this);

    status_ = NewStatusBar(statusDatei_, statusAnzahl_);
    statusDatei_->setObjectName(QStringLiteral("TelbookText"));
    statusAnzahl_->setObjectName(QStringLiteral("Anzahl"));
    statusAnzahl_->setFrameShape(QFrame::StyledPanel);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(tabs_);
    auto* seite = new QFrame(this);
    seite->setFrameShape(QFrame::StyledPanel);
    auto* seitenLayout = new QVBoxLayout(seite);
    seitenLayout->addWidget(form_);
    right->addWidget(seite, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(baum_);
    mitte->addLayout(right, 1);
    auto* innen = new QWidget(this);
    innen->setLayout(mitte);
    LayOut(menue_, tools_, innen, status_);

    AttachMenuHilfe(menue_, status_);
    UpdateStatus();

    // Filling, entering and sorting come before the connects below, so none of them reaches
    // TabChanged or TreeSelected. Fill ends on tab 0; the second Enter moves to the book's index
    // without reading the form back into entry 0.
    Fill();
    Enter(telefonbuch_.Book().index());
    BaumSortieren();

    connect(tabs_, &QTabBar::currentChanged, this, &TelbDlg::TabChanged);
    connect(baum_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { TreeSelected(item); });
    // Pairs of control id and help topic; 1110, for instance, is the tree, named id1110 above.
    ContextHelp::Install(this, kHilfe,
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

// Null for an index outside the bar, which includes the -1 that Qt gives for no current tab.
TelbEintrag* TelbDlg::EintragAnTab(int index) const {
    if (index < 0 || index >= tabs_->count())
        return nullptr;
    return reinterpret_cast<TelbEintrag*>(tabs_->tabData(index).value<quintptr>());
}

// Inserting into an empty bar makes the new tab current and signals it before the tab has its
// data; intern_ keeps TabChanged out meanwhile. The old flag is restored, not cleared, so a caller
// may have it set already. Only this entry gets its Position: after an insertion before other tabs
// the caller must call Renumber.
void TelbDlg::TabEinfuegen(int index, TelbEintrag* e) {
    const bool alt = intern_;
    intern_ = true;
    tabs_->insertTab(index, Tabtext(*e));
    tabs_->setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    tabs_->setTabToolTip(index, Tooltip(*e));
    e->Position = static_cast<std::uint16_t>(index);
    intern_ = alt;
}

// Restores the rule that an entry's Position is the index of its tab. Leave, TabWaehlen and
// Uebernehmen find the tab through it.
void TelbDlg::Renumber() {
    for (int i = 0; i < tabs_->count(); ++i)
        EintragAnTab(i)->Position = static_cast<std::uint16_t>(i);
}

// Appends at the end without sorting; the item reaches its alphabetical place at the next
// BaumSortieren. Any earlier item of the entry must be deleted first, or it would stay in the tree
// with no handle to it.
void TelbDlg::CreateTreeEntry(TelbEintrag* e) {
    const QSignalBlocker sperre(baum_);
    auto* item = new QTreeWidgetItem(QStringList{Baumtext(*e)});
    item->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    baum_->addTopLevelItem(item);
    e->BaumEintrag = item;
}

// Deleting the item takes it out of the tree, which may choose another current item; the blocker
// keeps that from looking like a choice by the user. The handle must be cleared by hand, as the
// item knows nothing of it.
void TelbDlg::BaumEintragLoeschen(TelbEintrag* e) {
    if (!e->BaumEintrag)
        return;
    const QSignalBlocker sperre(baum_);
    delete static_cast<QTreeWidgetItem*>(e->BaumEintrag);
    e->BaumEintrag = nullptr;
}

// Takes the items out, sorts them by name and puts the same objects back, so the entries'
// BaumEintrag handles stay valid. The sort is stable: entries with equal names keep the order they
// had.
void TelbDlg::BaumSortieren() {
    const QSignalBlocker sperre(baum_);
    QList<QTreeWidgetItem*> items;
    while (baum_->topLevelItemCount() > 0)
        items.append(baum_->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return CompareGerman1252(FieldText(EintragVon(a)->Satz().Name),
                                 FieldText(EintragVon(b)->Satz().Name)) < 0;
    });
    baum_->addTopLevelItems(items);
}

// Expects an empty bar and tree, since numbering starts at 0. Each entry gets a tab, but only one
// with Gueltig 1 gets a tree item. With three entries the tabs are 0, 1 and 2, and Zaehler ends at
// 3.
void TelbDlg::Fill() {
    Telefonbuch& b = telefonbuch_.Book();
    if (!b.Erster())
        b.EintragAnhaengen()->PlatzhalterSetzen();
    // A visible tab bar lays itself out after every insertion; hidden, once.
    const bool visible = tabs_->isVisible();
    tabs_->setVisible(false);
    b.Zaehler = 0;
    for (TelbEintrag* e = b.Erster(); e; e = e->Naechster()) {
        e->BaumEintrag = nullptr;
        TabEinfuegen(b.Zaehler++, e);
        if (e->Gueltig == 1)
            CreateTreeEntry(e);
    }
    // While the dialog itself is not shown, isVisible is false for the bar too. The second
    // condition then stops the bar from staying explicitly hidden when the dialog appears.
    tabs_->setVisible(visible || !isVisible());
    Enter(0);
}

// Drops the view's hold on the book without reading the form. The addresses in the tabs are
// discarded, not followed, because after "Öffnen" they may belong to a book that has been
// replaced; only entries of the book now in the slot are touched.
void TelbDlg::Leeren() {
    current_ = nullptr;
    const bool visible = tabs_->isVisible();
    tabs_->setVisible(false);
    intern_ = true;
    // Removing from the end spares the bar from moving the remaining tabs up each time.
    while (tabs_->count() > 0)
        tabs_->removeTab(tabs_->count() - 1);
    intern_ = false;
    tabs_->setVisible(visible || !isVisible());
    const QSignalBlocker sperre(baum_);
    baum_->clear();
    if (Telefonbuch* b = telefonbuch_.Current()) {
        for (TelbEintrag* e = b->Erster(); e; e = e->Naechster())
            e->BaumEintrag = nullptr;
    }
}

void TelbDlg::Refill() {
    Leeren();
    Fill();
    BaumSortieren();
    UpdateStatus();
}

void TelbDlg::UpdateStatus() {
    ShowStatus(statusDatei_, statusAnzahl_);
}

// The entry goes last, because deleting its tree item still needs its handle. The selection signal
// is suppressed, so the form goes on showing the removed entry until the caller calls Enter.
// Removing tab 2 of 5 turns tabs 3 and 4 into 2 and 3 and returns 4; removing the only tab returns
// 1, for the placeholder.
int TelbDlg::TabEntfernen(int index) {
    TelbEintrag* e = EintragAnTab(index);
    if (!e)
        return tabs_->count();
    // Otherwise a later Leave would read the form into an entry that is gone.
    if (current_ == e)
        current_ = nullptr;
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
        CreateTreeEntry(platzhalter);
    }
    Renumber();
    return tabs_->count();
}

// Reads the form into the shown entry and brings its tab and tree item up to date, or removes the
// entry if it is incomplete. current_ is cleared first, so a second Leave without an Enter in
// between does nothing. The caller has to Enter a tab afterwards.
void TelbDlg::Leave() {
    TelbEintrag* e = current_;
    if (!e)
        return;
    current_ = nullptr;
    form_->FormLesen(*e, true);
    const int index = e->Position;
    if (e->Gueltig == 0) {
        TabEntfernen(index);
        UpdateStatus();
        return;
    }
    tabs_->setTabToolTip(index, Tooltip(*e));
    const QString text = Tabtext(*e);
    // Tab texts are compared as shown, so a change beyond the 13th character of the name does not
    // count as a rename. An entry that has only now become complete has no tree item yet and gets
    // its first one here.
    if (text != tabs_->tabText(index) || !e->BaumEintrag) {
        tabs_->setTabText(index, text);
        BaumEintragLoeschen(e);
        CreateTreeEntry(e);
    } else {
        // A changed number shows in the item at once; only a rename moves it.
        static_cast<QTreeWidgetItem*>(e->BaumEintrag)->setText(0, Baumtext(*e));
    }
}

// Shows an entry without saving the one shown before; that is the job of Leave or Uebernehmen. An
// index out of range falls back to tab 0. intern_ is set because setCurrentIndex would otherwise
// call TabChanged and start a second change of tab.
void TelbDlg::Enter(int index) {
    if (tabs_->count() == 0)
        return;
    if (index < 0 || index >= tabs_->count())
        index = 0;
    intern_ = true;
    tabs_->setCurrentIndex(index);
    intern_ = false;
    current_ = EintragAnTab(index);
    form_->EintragZeigen(*current_);
}

// Holds the target as an entry, not as an index: leaving an incomplete entry on tab 1 for tab 3
// removes tab 1, so the target's Position is then 2.
void TelbDlg::TabWaehlen(int index) {
    TelbEintrag* ziel = EintragAnTab(index);
    Leave();
    // Leaving may have removed the left entry and moved the others up.
    Enter(ziel ? ziel->Position : 0);
}

// When the signal comes, the bar already stands on the new tab while current_ still names the
// entry being left, as Leave needs it.
void TelbDlg::TabChanged(int index) {
    if (intern_)
        return;
    TabWaehlen(index);
}

void TelbDlg::TreeSelected(QTreeWidgetItem* item) {
    if (intern_ || !item)
        return;
    // Leaving the shown entry may delete and remake tree items, also the one
    // just chosen: go on after the tree's own handling, with the entry.
    const quintptr gewaehlt = item->data(0, kEntryRole).value<quintptr>();
    // The address is only compared, not followed: if the entry has been removed in the meantime,
    // no tab matches and nothing happens. With this as context, the call is dropped if the view is
    // destroyed first.
    QTimer::singleShot(0, this, [this, gewaehlt] {
        for (int i = 0; i < tabs_->count(); ++i) {
            if (tabs_->tabData(i).value<quintptr>() != gewaehlt)
                continue;
            if (i < kTreeLimit && i != tabs_->currentIndex())
                TabWaehlen(i);
            return;
        }
    });
}

// Unlike Leave, this keeps the entry current and does not refresh its tab or tree item. After a
// removal current_ is null, and the caller must Enter a tab if the view stays open.
std::uint32_t TelbDlg::Uebernehmen(bool loeschen) {
    TelbEintrag* e = current_;
    if (!e)
        return 0;
    form_->FormLesen(*e, true);
    // Read before the removal, after which the entry may no longer be touched.
    const std::uint32_t gueltig = e->Gueltig;
    if (gueltig == 0 && loeschen) {
        TabEntfernen(e->Position);
        UpdateStatus();
    }
    return gueltig;
}

// closed_ is set before the work, so a call that comes in again while the dialog is ending returns
// at once. There is no question about saving here; that belongs to the kClose command.
void TelbDlg::Close() {
    if (closed_)
        return;
    closed_ = true;
    Uebernehmen(true);
    done(0);
}

void TelbDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    tabs_->setVisible(true);
}

// Runs at every activation, so the focus goes to field 1095 also when the user comes back from
// another window.
bool TelbDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        form_->Field(1095)->setFocus();
        UpdateStatus();
    }
    return QDialog::event(e);
}

void TelbDlg::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Five sixths of the width less 8: a width of 600 gives 492. The lower bound keeps a very
    // narrow window from giving a negative width.
    statusDatei_->setFixedWidth(std::max(0, width() * 5 / 6 - 8));
}

// Runs a command registered by another subsystem; a command without a handler does nothing. The
// handler's 1 means that the book has changed and the view must be rebuilt.
void TelbDlg::RunExtension(int command) {
    const auto handler = RegisteredTelbCommand(registry_, command);
    if (!handler)
        return;
    // The operations read and may replace the phone book: the form goes in
    // first, and the view holds no entry while they run.
    const int vorher = tabs_->currentIndex();
    Uebernehmen(true);
    current_ = nullptr;
    if (!HandsetCommandConfirmed(command, telefonbuch_.Book())) {
        // Taking in the form may have removed the shown entry. If it was tab 4 of five, four tabs
        // are left and tab 3 is shown. A tab always remains, as TabEntfernen puts in the
        // placeholder.
        Enter(std::min(vorher, tabs_->count() - 1));
        return;
    }
    const int geaendert = handler(this);
    // The view is emptied before the head entry is removed, so no tab or tree item still points to
    // it.
    if (command == telb_command::kT9Read && HeadWithoutNumber(telefonbuch_.Book())) {
        Leeren();
        telefonbuch_.Book().EintragEntfernen(telefonbuch_.Book().Erster());
    }
    // A handset read rebuilds the view whatever the handler returned, because the step above may
    // have emptied it. If the book is now empty, Fill adds the placeholder.
    if (geaendert == 1 || command == telb_command::kT9Read)
        Refill();
    else
        Enter(std::min(vorher, tabs_->count() - 1));
}

void TelbDlg::Command(int command) {
    Telefonbuch& b = telefonbuch_.Book();
    const int cur = tabs_->currentIndex();
    // Shows an entry again after Uebernehmen(true) has removed the current one: the tab that moved
    // up to its index, or the last one. Does nothing while an entry is still current.
    const auto anzeigen = [this, cur] {
        if (!current_)
            Enter(std::min(cur, tabs_->count() - 1));
    };
    switch (command) {
    case telb_command::kNew: {
        // An incomplete entry stops the command and stays on its tab for the user to finish; with
        // false it is not removed.
        if (Uebernehmen(false) != 1)
            return;
        TelbEintrag* e = b.EintragAnhaengen();
        if (!e)
            return;
        // The count before the insertion is the index of the new last tab.
        const int n = tabs_->count();
        TabEinfuegen(n, e);
        Renumber();
        UpdateStatus();
        TabWaehlen(n);
        return;
    }
    case telb_command::kFirst:
    case telb_command::kPrevious:
    case telb_command::kNext:
    case telb_command::kLast: {
        const bool entfernt = cur >= 0 && Uebernehmen(true) == 0;
        const int n = tabs_->count();
        // After a removal the following entry already stands at cur: with tab 2 of 5 removed, next
        // is 2 and previous is 1. Otherwise both wrap around: of five tabs, next from 4 is 5 % 5 =
        // 0 and previous from 0 is 4 % 5 = 4. n is at least 1 because of the placeholder.
        int ziel = 0;
        if (command == telb_command::kLast)
            ziel = n - 1;
        else if (command == telb_command::kNext)
            ziel = entfernt ? (cur < n ? cur : 0) : (cur + 1) % n;
        else if (command == telb_command::kPrevious)
            ziel = entfernt ? (cur > 0 ? cur - 1 : n - 1) : (cur + n - 1) % n;
        TabWaehlen(ziel);
        return;
    }
    case telb_command::kOpen:
        // The form goes in before saving, so that the file also holds what was typed last.
        if (AskSaveChanges(Settings().Telbook) == IDYES) {
            Uebernehmen(true);
            anzeigen();
            Sichern(this, telefonbuch_);
        }
        // The tabs still hold entries of the former book, so a successful opening must rebuild the
        // view at once. If nothing was opened, the shown entry stays current.
        if (Oeffnen(this, telefonbuch_))
            Refill();
        UpdateStatus();
        return;
    case telb_command::kSave:
        Uebernehmen(true);
        anzeigen();
        Sichern(this, telefonbuch_);
        UpdateStatus();
        return;
    case telb_command::kDelete: {
        if (cur < 0)
            return;
        // The entry is to go, so its form is not read. The tab before it is shown next, or the new
        // first one when tab 0 was deleted.
        current_ = nullptr;
        TabEntfernen(cur);
        Enter(cur > 0 ? cur - 1 : 0);
        UpdateStatus();
        return;
    }
    case telb_command::kHelp:
        HelpWindow::Instance().Context(kHilfe);
        return;
    case telb_command::kClose:
        Uebernehmen(true);
        anzeigen();
        if (AskSaveChanges(Settings().Telbook) == IDYES)
            Sichern(this, telefonbuch_);
        // Set before done, so that Close finds the view already ended and does not take the form
        // in again.
        closed_ = true;
        done(0);
        return;
    case telb_command::kSearch: {
        Uebernehmen(true);
        anzeigen();
        // The position found is used as a tab index, which holds because tabs and entries are in
        // the same order. A result outside the bar leaves the shown entry as it is.
        const int pos = RunSearch(telefonbuch_.Book(), this);
        if (pos >= 0 && pos < tabs_->count())
            TabWaehlen(pos);
        return;
    }
    case telb_command::kListView:
        Uebernehmen(true);
        // The wish for the list view must be noted before done ends this one.
        WantOtherView();
        closed_ = true;
        done(0);
        return;
    case telb_command::kKal98Export: {
        TelbKal98Export(this, telefonbuch_.Book());
        return;
    }
    case telb_command::kVCardImport:
        Uebernehmen(true);
        anzeigen();
        // The view is rebuilt through the callback, since the import works directly on the book
        // and knows nothing of the tabs.
        TelbVCardImport(this, telefonbuch_.Book(), [this] { Refill(); });
        return;
    case telb_command::kVCardExport:
    case telb_command::kCsvExport:
        Uebernehmen(true);
        anzeigen();
        TelbExport(this, command, telefonbuch_.Book());
        return;
    case telb_command::kDatabaseImport:
    case telb_command::kDatabaseExport:
    case telb_command::kSpeedDialRead:
    case telb_command::kSpeedDialWrite:
    case telb_command::kT9Write:
    case telb_command::kT9Read:
    case telb_command::kT9Delete:
        // RunExtension takes in the form itself, and only if a handler is registered.
        RunExtension(command);
        return;
    default:
        return;
    }
}

// Compares two states of the records and does not track single edits, so a change that was undone
// again gives 0. The first state is taken before the view is built.
int RunTelbDlg(const Registry& e, PhoneBookSlot& telefonbuch, QWidget* owner, const TelbStand* vorher) {
    const TelbStand beimOeffnen = TakeTelbStand(telefonbuch.Book());
    RunTelbView<TelbDlg>(e, telefonbuch, owner, command::TelbListe);
    // "Öffnen" in the view may have replaced the book: the one now in the slot counts.
    return TakeTelbStand(telefonbuch.Book()) == (vorher ? *vorher : beimOeffnen) ? 0 : 1;
}

} // namespace kalvoran
