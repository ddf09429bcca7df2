#include "lists/ui/IntTlnDlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/ui/QtText.h"
#include "data/Bcd.h"
#include "lists/ui/ListenUi.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

constexpr int kNeu = 3167, kOeffnen = 40222, kSichern = 40223, kLoeschen = 40225, kErster = 40218,
              kVorheriger = 40219, kNaechster = 40220, kLetzter = 40221, kHilfe = 40226, kBeenden = 40227,
              kAbgleichen = 1151;
constexpr int kHelpContext = 31232;

QLineEdit* Field(QWidget* parent, int id, int laenge) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QStringLiteral("id%1").arg(id));
    f->setMaxLength(laenge);
    return f;
}

bool KonfigurationVorhanden(const Registry& e) {
    return e.operations.count(Registry::kKonfigurationLesen) != 0;
}

} // namespace

IntTlnDlg::IntTlnDlg(const Registry& registry, IntTlnListe& liste, QWidget* parent)
    : QDialog(parent), registry_(registry), liste_(liste) {
    setObjectName("IntTlnDlg");
    setWindowTitle(ToQString("Interne Teilnehmer zuordnen"));

    toolbar_ = ListenToolbar(this, {kOeffnen, kSichern, 0, kNeu, kLoeschen, 0, kErster, kVorheriger,
                                    kNaechster, kLetzter, 0, kHilfe, 0});
    ConnectListToolbar(toolbar_, this, [this](int command) { Command(command); });

    tabs_ = ListenTabs(
        this, 1117, [this] { return current_; }, [this](int i) { TabWaehlen(i); });

    nummer_ = Field(this, 1121, 2);
    // Hex digits, as "%2X" shows a number like 0x2A; never "FF", the mark of
    // an entry without a number.
    nummer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("(?![Ff]{2})[0-9A-Fa-f]{0,2}"), nummer_));
    faktor_ = Field(this, 1126, 4);
    faktor_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), faktor_));
    name_ = Field(this, 1120, static_cast<int>(IntTlnEintrag::kNameMax));
    abteilung_ = Field(this, 1127, static_cast<int>(IntTlnEintrag::kTextMax));
    unterabteilung_ = Field(this, 1128, static_cast<int>(IntTlnEintrag::kTextMax));
    sachgebiet_ = Field(this, 1130, static_cast<int>(IntTlnEintrag::kTextMax));

    auto* form = new QFormLayout;
    form->addRow(ToQString("&Nebenstelle:"), nummer_);
    form->addRow(ToQString("&Verrechnung (1/10):"), faktor_);
    form->addRow(ToQString("N&ame:"), name_);
    form->addRow(ToQString("Abt&eilung:"), abteilung_);
    form->addRow(ToQString("&Unterabteilung:"), unterabteilung_);
    form->addRow(ToQString("&Sachgebiet:"), sachgebiet_);

    auto* gruppen = new QGroupBox(ToQString("Gruppe"), this);
    gruppen->setObjectName("Gruppe");
    gruppe_ = new QButtonGroup(this);
    auto* gruppenZeile = new QHBoxLayout(gruppen);
    const char* texts[] = {"&Keine", "&1", "&2", "&3", "&4"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(ToQString(texts[i]), gruppen);
        r->setObjectName(QStringLiteral("id%1").arg(1131 + i));
        gruppe_->addButton(r, i);
        gruppenZeile->addWidget(r);
    }

    auto* tk = new QGroupBox(ToQString("Daten von der TK-Anlage"), this);
    abgleichen_ = new QPushButton(ToQString("A&bgleichen"), tk);
    abgleichen_->setObjectName(QStringLiteral("id%1").arg(kAbgleichen));
    if (!KonfigurationVorhanden(registry_)) {
        abgleichen_->setEnabled(false);
        abgleichen_->setToolTip(ToQString(
            "Das Lesen der Teilnehmer aus der TK-Anlage ist in dieser Version nicht verf\xFCgbar."));
    }
    connect(abgleichen_, &QPushButton::clicked, this, [this] { Command(kAbgleichen); });
    auto* tkZeile = new QHBoxLayout(tk);
    tkZeile->addWidget(abgleichen_);

    auto* beenden = new QPushButton(ToQString("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id%1").arg(kBeenden));
    beenden->setAutoDefault(false);
    connect(beenden, &QPushButton::clicked, this, [this] { Command(kBeenden); });

    auto* seite = new QFrame(this);
    seite->setFrameShape(QFrame::StyledPanel);
    auto* seitenLayout = new QGridLayout(seite);
    seitenLayout->addLayout(form, 0, 0, 1, 2);
    seitenLayout->addWidget(gruppen, 1, 0, 1, 2);
    seitenLayout->addWidget(tk, 2, 0);
    seitenLayout->addWidget(beenden, 2, 1, Qt::AlignRight | Qt::AlignBottom);

    QStatusBar* status = ListenStatusbar(this, 1093, &anzahl_);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(toolbar_);
    auto* mitte = new QVBoxLayout;
    mitte->setContentsMargins(8, 6, 8, 6);
    mitte->setSpacing(0);
    mitte->addWidget(tabs_);
    mitte->addWidget(seite);
    haupt->addLayout(mitte, 1);
    haupt->addWidget(status);

    ContextHelp::Install(this, kHelpContext,
                         {{1120, 31233},
                          {1121, 31234},
                          {1126, 31235},
                          {1131, 31236},
                          {1132, 31236},
                          {1133, 31236},
                          {1134, 31236},
                          {1135, 31236},
                          {1127, 31237},
                          {1128, 31238},
                          {1130, 31239},
                          {kAbgleichen, 31240},
                          {kBeenden, 28741}});

    // Opening: the list's tab number names the entry shown first.
    IntTlnListe& l = liste_;
    if (l.count() == 0)
        l.TlnAnhaengen();
    ShowAfresh(l.TabNummer);
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

TlnFields IntTlnDlg::Fields() const {
    TlnFields f;
    f.Nummer = FromQString(nummer_->text());
    f.Faktor = FromQString(faktor_->text());
    f.Name = FromQString(name_->text());
    f.Gruppe = std::max(0, gruppe_->checkedId());
    f.Abteilung = FromQString(abteilung_->text());
    f.Unterabteilung = FromQString(unterabteilung_->text());
    f.Sachgebiet = FromQString(sachgebiet_->text());
    return f;
}

void IntTlnDlg::Zeigen(int index) {
    const IntTlnEintrag* e = liste_.An(static_cast<std::uint16_t>(std::max(0, index)));
    const TlnFields f = e ? TlnFieldsOf(*e) : TlnFields{};
    nummer_->setText(ToQString(f.Nummer));
    faktor_->setText(ToQString(f.Faktor));
    name_->setText(ToQString(f.Name));
    abteilung_->setText(ToQString(f.Abteilung));
    unterabteilung_->setText(ToQString(f.Unterabteilung));
    sachgebiet_->setText(ToQString(f.Sachgebiet));
    if (QAbstractButton* b = gruppe_->button(f.Gruppe))
        b->setChecked(true);
}

void IntTlnDlg::BuildTabs() {
    tabs_->blockSignals(true);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    int i = 0;
    for (const IntTlnEintrag* e = liste_.Erster(); e && i < kMaxTabs; e = IntTlnListe::Naechster(e), ++i)
        tabs_->addTab(e->Gueltig == 1 ? ToQString(e->Name) : ToQString("Leer"));
    tabs_->blockSignals(false);
}

void IntTlnDlg::AnzahlZeigen() {
    anzahl_->setText(EintraegeText(liste_.count()));
}

bool IntTlnDlg::Uebernehmen(Trigger anlass) {
    IntTlnEintrag* e = liste_.An(static_cast<std::uint16_t>(current_));
    if (!e)
        return anlass != Trigger::Neu;
    const TlnCheck p = TlnUebernehmen(liste_, *e, Fields(), anlass == Trigger::Switch, Settings().PTTFaktor);
    if (p == TlnCheck::Accepted) {
        tabs_->setTabText(current_, ToQString(e->Name));
        return true;
    }
    return p == TlnCheck::Leer && anlass != Trigger::Neu;
}

// The tabs made anew from the list, on the entry at `tab` (the last one
// when there are fewer), without the tab change taking over an entry.
void IntTlnDlg::ShowAfresh(int tab) {
    BuildTabs();
    current_ = std::max(0, std::min<int>(tab, tabs_->count() - 1));
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(current_);
    tabs_->blockSignals(false);
    Zeigen(current_);
    AnzahlZeigen();
}

void IntTlnDlg::EntfernenAn(int index) {
    IntTlnListe& l = liste_;
    l.EintragEntfernen(l.An(static_cast<std::uint16_t>(index)));
    if (l.count() == 0)
        l.TlnAnhaengen();
    BuildTabs();
    AnzahlZeigen();
}

void IntTlnDlg::SwitchTo(int neu) {
    // The entry being left is taken over first; a rejected one goes.
    const bool angenommen = Uebernehmen(Trigger::Switch);
    IntTlnEintrag* e = liste_.An(static_cast<std::uint16_t>(current_));
    if (!angenommen || (e && e->Gueltig != 1)) {
        EntfernenAn(current_);
        if (neu > current_)
            --neu;
    }
    current_ = std::clamp(neu, 0, tabs_->count() - 1);
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(current_);
    tabs_->blockSignals(false);
    Zeigen(current_);
    AnzahlZeigen();
}

void IntTlnDlg::TabWaehlen(int index) {
    SwitchTo(index);
}

void IntTlnDlg::Command(int command) {
    const int n = tabs_->count();
    switch (command) {
    case kNeu: {
        if (!Uebernehmen(Trigger::Neu))
            return;
        if (!liste_.TlnAnhaengen())
            return;
        BuildTabs();
        SwitchTo(std::min(liste_.count(), static_cast<std::uint16_t>(kMaxTabs)) - 1);
        return;
    }
    case kErster:
    case kVorheriger:
    case kNaechster:
    case kLetzter: {
        if (!Uebernehmen(Trigger::Command))
            return;
        int ziel = 0;
        if (command == kLetzter)
            ziel = n - 1;
        else if (command == kVorheriger)
            ziel = current_ == 0 ? n - 1 : current_ - 1;
        else if (command == kNaechster)
            ziel = current_ + 1 >= n ? 0 : current_ + 1;
        SwitchTo(ziel);
        return;
    }
    case kLoeschen: {
        const int vorher = current_;
        EntfernenAn(vorher);
        current_ = std::clamp(vorher - 1, 0, tabs_->count() - 1);
        tabs_->blockSignals(true);
        tabs_->setCurrentIndex(current_);
        tabs_->blockSignals(false);
        Zeigen(current_);
        return;
    }
    case kSichern:
        if (Uebernehmen(Trigger::Command))
            SpeicherDialog(true);
        return;
    case kOeffnen:
        Oeffnen();
        return;
    case kAbgleichen:
        Abgleichen();
        return;
    case kBeenden:
        Beenden();
        return;
    case kHilfe:
        HelpWindow::Instance().Context(kHelpContext);
        return;
    default:
        return;
    }
}

bool IntTlnDlg::SpeicherDialog(bool fragen) {
    Grundeinst& g = Settings();
    const std::string vorher = g.IntTlnFile;
    for (;;) {
        std::string name = g.IntTlnFile;
        if (!FileDialog(this, 40117, true, name, filters::Participants(), "TLN")) {
            g.IntTlnFile = vorher;
            return false;
        }
        // "Nein" to replacing an existing file shows the dialog again.
        if (fragen && FileExists(name, 1, 0))
            continue;
        g.IntTlnFile = name;
        return liste_.TlnSchreiben(g.IntTlnFile);
    }
}

void IntTlnDlg::Oeffnen() {
    Grundeinst& g = Settings();
    if (AskSaveChanges(g.IntTlnFile) == IDYES) {
        if (!Uebernehmen(Trigger::Command))
            return;
        SpeicherDialog(false);
    }
    std::string name = g.IntTlnFile;
    if (!FileDialog(this, 40104, false, name, filters::Participants(), "TLN"))
        return;
    g.IntTlnFile = name;
    IntTlnErzeugen(liste_);
    ShowAfresh(0);
}

void IntTlnDlg::Abgleichen() {
    if (!KonfigurationVorhanden(registry_))
        return;
    // What was typed into the shown entry is kept, as every other command
    // keeps it, before the tabs are made anew.
    if (!Uebernehmen(Trigger::Command))
        return;
    // Every entry never filled in goes, not only a first one: the
    // participants read would otherwise sit behind it.
    RemoveNeverFilled(liste_);
    registry_.RunOperation(Registry::kKonfigurationLesen, this);
    IntTlnListe& after = liste_;
    if (after.count() == 0)
        after.TlnAnhaengen();
    ShowAfresh(0);
}

void IntTlnDlg::Beenden() {
    if (!Uebernehmen(Trigger::Command))
        return;
    Grundeinst& g = Settings();
    if (AskSaveChanges(g.IntTlnFile) == IDYES) {
        bool schreiben = true;
        if (g.IntTlnFile.empty()) {
            std::string name;
            schreiben = FileDialog(this, 40117, true, name, filters::Participants(), "TLN");
            if (schreiben)
                g.IntTlnFile = name;
        }
        if (schreiben)
            liste_.TlnSchreiben(g.IntTlnFile);
        // With no participant left the file goes too, but only because the
        // user has just said to save the list as it is.
        const IntTlnEintrag* erster = liste_.Erster();
        if ((!erster || erster->Gueltig != 1) && !g.IntTlnFile.empty()) {
            std::error_code ec;
            std::filesystem::remove(NativePath(g.IntTlnFile), ec);
            g.IntTlnFile.clear();
        }
    }
    done(1);
}

void IntTlnDlg::reject() {
    Uebernehmen(Trigger::Switch);
    IntTlnListe& l = liste_;
    if (IntTlnEintrag* e = l.An(static_cast<std::uint16_t>(current_)); e && e->Gueltig != 1)
        l.EintragEntfernen(e);
    done(0);
}

PrnTlnNameDlg::PrnTlnNameDlg(const IntTlnListe& liste, QWidget* parent) : QDialog(parent) {
    setObjectName("PrnTlnNameDlg");
    setWindowTitle(ToQString("Druckteilnehmer ausw\xE4hlen"));
    numbers_ = new QComboBox(this);
    numbers_->setObjectName("Nebenstelle");
    names_ = new QComboBox(this);
    names_->setObjectName("Name");
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(e->Tln));
        numbers_->addItem(ToQString(text));
        names_->addItem(ToQString(e->Name));
    }
    connect(numbers_, &QComboBox::activated, names_, &QComboBox::setCurrentIndex);
    connect(names_, &QComboBox::activated, numbers_, &QComboBox::setCurrentIndex);

    auto* drucken = new QPushButton(ToQString("&Drucken"), this);
    drucken->setObjectName("id40224");
    drucken->setDefault(true);
    auto* abbrechen = new QPushButton(ToQString("&Abbrechen"), this);
    abbrechen->setObjectName("id1132");
    connect(drucken, &QPushButton::clicked, this, &PrnTlnNameDlg::Drucken);
    connect(abbrechen, &QPushButton::clicked, this, &PrnTlnNameDlg::reject);

    auto* grid = new QGridLayout(this);
    auto* l1 = new QLabel(ToQString("&Nebenstelle"), this);
    l1->setBuddy(numbers_);
    auto* l2 = new QLabel(ToQString("Na&me"), this);
    l2->setBuddy(names_);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(l2, 0, 1);
    grid->addWidget(numbers_, 1, 0);
    grid->addWidget(names_, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(abbrechen);
    grid->addLayout(knoepfe, 2, 0, 1, 2);
    numbers_->setFocus();
}

bool PrnTlnNameDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        numbers_->setFocus();
    return QDialog::event(e);
}

void PrnTlnNameDlg::Drucken() {
    if (numbers_->currentIndex() < 0) {
        done(255);
        return;
    }
    done(TextBcd(FromQString(numbers_->currentText()), 2) & 0xFF);
}

// The default of QDialog would return 0, which a caller could not tell from the participant number
// 00.
void PrnTlnNameDlg::reject() {
    done(255);
}

} // namespace kalvoran
