#include "lists/ui/ProjectDlg.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/ui/FormRows.h"
#include "base/ui/QtText.h"
#include "base/ui/SpinInit.h"
#include "lists/ui/ListenUi.h"
#include "settings/Grundeinst.h"
#include "shell/ui/BaumBilder.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"

namespace kalvoran {

namespace {

constexpr int kNeu = 3167, kOeffnen = 40222, kSichern = 40223, kLoeschen = 40225, kErster = 40218,
              kVorheriger = 40219, kNaechster = 40220, kLetzter = 40221, kHilfe = 40226, kBeenden = 40227;
constexpr int kHelpContext = 30720;
constexpr int kEntryRole = Qt::UserRole + 1;

QTreeWidgetItem* Item(const ProjektEintrag* e) {
    return static_cast<QTreeWidgetItem*>(e->BaumEintrag);
}

} // namespace

ProjectDlg::ProjectDlg(Projektliste& liste, QWidget* parent) : QDialog(parent), liste_(liste) {
    setObjectName("ProjectDlg");
    setWindowTitle(ToQString("Projekte bezeichnen"));

    toolbar_ = ListenToolbar(this, {kOeffnen, kSichern, 0, kNeu, kLoeschen, 0, kErster, kVorheriger,
                                    kNaechster, kLetzter, 0, kHilfe});
    ConnectListToolbar(toolbar_, this, [this](int command) { Command(command); });

    baum_ = new QTreeWidget(this);
    baum_->setObjectName("id1118");
    baum_->setHeaderHidden(true);
    baum_->setRootIsDecorated(false);
    baum_->setFixedWidth(170);
    BaumBilder(this, 1118);
    // A click on the item already current changes no current item.
    connect(baum_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { BaumWaehlen(item); });
    connect(baum_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { BaumWaehlen(item); });

    tabs_ = ListenTabs(
        this, 1116, [this] { return current_; }, [this](int i) { TabWaehlen(i); });

    nummer_ = new QSpinBox(this);
    nummer_->setObjectName("id1122");
    SpinInit(nummer_, 0, SpinRange(0, 999));
    bezeichnung_ = new QLineEdit(this);
    bezeichnung_->setObjectName("id1123");
    bezeichnung_->setMaxLength(static_cast<int>(ProjektDatensatz::kBezeichnungMax));
    kommentar_ = new QPlainTextEdit(this);
    kommentar_->setObjectName("id1129");
    kommentar_->setTabChangesFocus(true);
    // The file's field holds 127 characters, a line break counting two.
    LimitCrLfLength(kommentar_, ProjektDatensatz::kKommentarMax);

    auto* form = new QFormLayout;
    AddBuddyRow(*form, "&Projektnummer", nummer_);
    AddBuddyRow(*form, "&Bezeichnung", bezeichnung_);
    AddBuddyRow(*form, "&Kommentar", kommentar_);

    auto* seite = new QFrame(this);
    seite->setFrameShape(QFrame::StyledPanel);
    seite->setLayout(form);

    auto* beenden = new QPushButton(ToQString("Beenden"), this);
    beenden->setObjectName("id40227");
    beenden->setAutoDefault(false);
    connect(beenden, &QPushButton::clicked, this, [this] { Command(kBeenden); });

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(tabs_);
    right->addWidget(seite, 1);
    auto* knopfZeile = new QHBoxLayout;
    knopfZeile->addStretch();
    knopfZeile->addWidget(beenden);
    right->addSpacing(6);
    right->addLayout(knopfZeile);

    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(8, 6, 8, 6);
    mitte->addWidget(baum_);
    mitte->addLayout(right, 1);

    QStatusBar* status = ListenStatusbar(this, 1093, &anzahl_);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(toolbar_);
    haupt->addLayout(mitte, 1);
    haupt->addWidget(status);

    ContextHelp::Install(this, kHelpContext,
                         {{1118, 30721}, {1122, 30722}, {1123, 30723}, {1129, 30724}, {kBeenden, 28741}});
    Fill();
    nummer_->setFocus();
    resize(620, 330);
}

// The number field gets the focus each time the window becomes active, not just on opening.
bool ProjectDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        nummer_->setFocus();
    return QDialog::event(e);
}

ProjektFields ProjectDlg::Fields() const {
    return {FromQString(nummer_->cleanText()), FromQString(bezeichnung_->text()),
            ZeilenZuCrLf(kommentar_->toPlainText())};
}

ProjektEintrag* ProjectDlg::AmTab(int index) const {
    return index < 0 ? nullptr : liste_.An(static_cast<std::uint16_t>(index));
}

void ProjectDlg::Zeigen(ProjektEintrag* e) {
    const ProjektFields f = e ? ProjektFieldsOf(*e) : ProjektFields{"0", "", ""};
    SpinInit(nummer_, e ? e->Satz.Projektnummer : 0, SpinRange(0, 999));
    bezeichnung_->setText(ToQString(f.Bezeichnung));
    kommentar_->setPlainText(ZeilenVonCrLf(f.Kommentar));
}

void ProjectDlg::BaumEintragNeu(ProjektEintrag* e) {
    // Items made or removed while a tab is left are no choice of the user.
    const QSignalBlocker sperre(baum_);
    delete Item(e);
    auto* item = new QTreeWidgetItem(baum_, QStringList(ToQString(ProjektBaumText(*e))));
    item->setIcon(0, BaumIcon(kTreeFolder));
    item->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(e)));
    e->BaumEintrag = item;
}

void ProjectDlg::Renumber() {
    std::uint16_t i = 0;
    for (ProjektEintrag* e = liste_.Erster(); e; e = Projektliste::Naechster(e))
        e->Position = i++;
}

void ProjectDlg::Refresh() {
    const int n = liste_.count();
    anzahl_->setText(EintraegeText(n));
    ToolbarAction(toolbar_, kNeu)->setEnabled(n < kMaxProjekte);
    ToolbarAction(toolbar_, kLoeschen)->setEnabled(n >= 1);
}

void ProjectDlg::Fill() {
    Projektliste& l = liste_;
    if (l.count() == 0)
        l.ProjektStandard();
    const QSignalBlocker sperre(tabs_);
    l.Zaehler = 0;
    for (ProjektEintrag* e = l.Erster(); e; e = Projektliste::Naechster(e)) {
        e->BaumEintrag = nullptr;
        const int i = tabs_->insertTab(l.Zaehler, ToQString(ProjektTabText(*e)));
        tabs_->setTabToolTip(i, ToQString(ProjektTabTip(*e)));
        ++l.Zaehler;
        if (e->Gueltig == 1)
            BaumEintragNeu(e);
    }
    Renumber();
    current_ = 0;
    tabs_->setCurrentIndex(0);
    Zeigen(l.Erster());
    Refresh();
}

void ProjectDlg::Leeren() {
    const QSignalBlocker sperre(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    const QSignalBlocker baumSperre(baum_);
    baum_->clear();
    for (ProjektEintrag* e = liste_.Erster(); e; e = Projektliste::Naechster(e))
        e->BaumEintrag = nullptr;
    current_ = -1;
}

void ProjectDlg::Entfernen(ProjektEintrag* e) {
    {
        const QSignalBlocker sperre(tabs_);
        tabs_->removeTab(e->Position);
    }
    {
        const QSignalBlocker sperre(baum_);
        delete Item(e);
    }
    liste_.EintragEntfernen(e);
    Renumber();
    Refresh();
}

void ProjectDlg::Leave() {
    ProjektEintrag* e = AmTab(current_);
    if (!e)
        return;
    ProjektUebernehmen(*e, Fields());
    if (e->Gueltig != 1) {
        Entfernen(e);
        current_ = -1;
        return;
    }
    tabs_->setTabToolTip(current_, ToQString(ProjektTabTip(*e)));
    const QString text = ToQString(ProjektTabText(*e));
    // A changed number makes the tree text stale as well as a changed name.
    if (text != tabs_->tabText(current_) || !Item(e) || Item(e)->text(0) != ToQString(ProjektBaumText(*e))) {
        tabs_->setTabText(current_, text);
        BaumEintragNeu(e);
    }
}

void ProjectDlg::Select(int index) {
    ProjektEintrag* ziel = AmTab(index);
    Leave();
    // The left project may have gone; the target is found again by itself.
    int neu = 0;
    bool gefunden = false;
    for (ProjektEintrag* e = liste_.Erster(); e; e = Projektliste::Naechster(e)) {
        if (e == ziel) {
            neu = e->Position;
            gefunden = true;
        }
    }
    if (!gefunden)
        neu = std::clamp(index, 0, std::max(0, tabs_->count() - 1));
    current_ = tabs_->count() ? neu : -1;
    {
        const QSignalBlocker sperre(tabs_);
        tabs_->setCurrentIndex(current_);
    }
    Zeigen(AmTab(current_));
}

void ProjectDlg::TabWaehlen(int index) {
    Select(index);
}

void ProjectDlg::BaumWaehlen(QTreeWidgetItem* item) {
    if (!item)
        return;
    auto* e = reinterpret_cast<ProjektEintrag*>(item->data(0, kEntryRole).value<quintptr>());
    if (e && e->Position != current_)
        Select(e->Position);
}

void ProjectDlg::Commit() {
    const int vorher = current_;
    Leave();
    if (current_ < 0 && tabs_->count() > 0) {
        current_ = std::clamp(vorher, 0, tabs_->count() - 1);
        const QSignalBlocker sperre(tabs_);
        tabs_->setCurrentIndex(current_);
        Zeigen(AmTab(current_));
    } else if (current_ < 0) {
        Zeigen(nullptr);
    }
}

bool ProjectDlg::SpeicherDialog(bool fragen) {
    Grundeinst& g = Settings();
    const std::string vorher = g.ProjectFile;
    for (;;) {
        std::string name = g.ProjectFile;
        if (!FileDialog(this, 40116, true, name, filters::Projects(), "PRJ")) {
            g.ProjectFile = vorher;
            return false;
        }
        if (fragen && FileExists(name, 1, 0))
            continue;
        g.ProjectFile = name;
        return liste_.ProjekteSchreiben(g.ProjectFile);
    }
}

void ProjectDlg::Command(int command) {
    const int n = tabs_->count();
    switch (command) {
    case kNeu: {
        Commit();
        Projektliste& l = liste_;
        if (l.count() >= kMaxProjekte)
            return;
        ProjektEintrag* e = l.ProjektAnhaengen();
        if (!e)
            return;
        {
            const QSignalBlocker sperre(tabs_);
            const int i = tabs_->addTab(ToQString(ProjektTabText(*e)));
            tabs_->setTabToolTip(i, ToQString(ProjektTabTip(*e)));
        }
        Renumber();
        Select(tabs_->count() - 1);
        Refresh();
        return;
    }
    case kErster:
    case kVorheriger:
    case kNaechster:
    case kLetzter: {
        if (n == 0)
            return;
        int ziel = 0;
        if (command == kLetzter)
            ziel = n - 1;
        else if (command == kVorheriger)
            ziel = current_ <= 0 ? n - 1 : current_ - 1;
        else if (command == kNaechster)
            ziel = current_ + 1 >= n ? 0 : current_ + 1;
        Select(ziel);
        return;
    }
    case kLoeschen: {
        ProjektEintrag* e = AmTab(current_);
        if (!e)
            return;
        const int vorher = current_;
        Entfernen(e);
        Projektliste& l = liste_;
        if (l.count() == 0) {
            ProjektEintrag* standard = l.ProjektStandard();
            const QSignalBlocker sperre(tabs_);
            const int i = tabs_->addTab(ToQString(ProjektTabText(*standard)));
            tabs_->setTabToolTip(i, ToQString(ProjektTabTip(*standard)));
            BaumEintragNeu(standard);
            Renumber();
        }
        current_ = std::clamp(vorher - 1, 0, tabs_->count() - 1);
        {
            const QSignalBlocker sperre(tabs_);
            tabs_->setCurrentIndex(current_);
        }
        Zeigen(AmTab(current_));
        Refresh();
        return;
    }
    case kOeffnen: {
        Grundeinst& g = Settings();
        if (AskSaveChanges(g.ProjectFile) == IDYES) {
            Commit();
            SpeicherDialog(false);
        }
        std::string name = g.ProjectFile;
        if (!FileDialog(this, 40103, false, name, filters::Projects(), "PRJ"))
            return;
        g.ProjectFile = name;
        Leeren();
        ProjekteErzeugen(liste_);
        Fill();
        return;
    }
    case kSichern:
        Commit();
        SpeicherDialog(true);
        return;
    case kHilfe:
        HelpWindow::Instance().Context(kHelpContext);
        return;
    case kBeenden: {
        Commit();
        if (AskSaveChanges(Settings().ProjectFile) == IDYES) {
            std::string name = Settings().ProjectFile;
            if (FileDialog(this, 40116, true, name, filters::Projects(), "PRJ")) {
                Settings().ProjectFile = name;
                liste_.ProjekteSchreiben(name);
            }
        }
        done(1);
        return;
    }
    default:
        return;
    }
}

void ProjectDlg::reject() {
    Commit();
    done(0);
}

} // namespace kalvoran
