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
#include "shell/ui/Erweiterungen.h"
#include "shell/ui/HilfeFenster.h"
#include "shell/ui/KontextHilfe.h"

namespace kalvoran {

namespace {

constexpr int kNeu = 3167, kOeffnen = 40222, kSichern = 40223, kLoeschen = 40225, kErster = 40218,
              kVorheriger = 40219, kNaechster = 40220, kLetzter = 40221, kHilfe = 40226, kBeenden = 40227,
              kAbgleichen = 1151;
constexpr int kHilfeKontext = 31232;

QLineEdit* Feld(QWidget* parent, int id, int laenge) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QStringLiteral("id%1").arg(id));
    f->setMaxLength(laenge);
    return f;
}

bool KonfigurationVorhanden(const Erweiterungen& e) {
    return e.operationen.count(Erweiterungen::kKonfigurationLesen) != 0;
}

} // namespace

IntTlnDlg::IntTlnDlg(const Erweiterungen& registry, IntTlnListe& liste, QWidget* parent)
    : QDialog(parent), registry_(registry), liste_(liste) {
    setObjectName("IntTlnDlg");
    setWindowTitle(ToQString("Interne Teilnehmer zuordnen"));

    toolbar_ = ListenToolbar(this, {kOeffnen, kSichern, 0, kNeu, kLoeschen, 0, kErster, kVorheriger,
                                    kNaechster, kLetzter, 0, kHilfe, 0});
    ConnectListToolbar(toolbar_, this, [this](int befehl) { Befehl(befehl); });

    tabs_ = ListenTabs(
        this, 1117, [this] { return aktuell_; }, [this](int i) { TabWaehlen(i); });

    nummer_ = Feld(this, 1121, 2);
    // Hex digits, as "%2X" shows a number like 0x2A; never "FF", the mark of
    // an entry without a number.
    nummer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("(?![Ff]{2})[0-9A-Fa-f]{0,2}"), nummer_));
    faktor_ = Feld(this, 1126, 4);
    faktor_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), faktor_));
    name_ = Feld(this, 1120, static_cast<int>(IntTlnEintrag::kNameMax));
    abteilung_ = Feld(this, 1127, static_cast<int>(IntTlnEintrag::kTextMax));
    unterabteilung_ = Feld(this, 1128, static_cast<int>(IntTlnEintrag::kTextMax));
    sachgebiet_ = Feld(this, 1130, static_cast<int>(IntTlnEintrag::kTextMax));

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
    const char* texte[] = {"&Keine", "&1", "&2", "&3", "&4"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(ToQString(texte[i]), gruppen);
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
    connect(abgleichen_, &QPushButton::clicked, this, [this] { Befehl(kAbgleichen); });
    auto* tkZeile = new QHBoxLayout(tk);
    tkZeile->addWidget(abgleichen_);

    auto* beenden = new QPushButton(ToQString("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id%1").arg(kBeenden));
    beenden->setAutoDefault(false);
    connect(beenden, &QPushButton::clicked, this, [this] { Befehl(kBeenden); });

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

    KontextHilfe::Einrichten(this, kHilfeKontext,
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
    TabsAufbauen();
    aktuell_ = std::min<int>(l.TabNummer, tabs_->count() - 1);
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(aktuell_);
    tabs_->blockSignals(false);
    Zeigen(aktuell_);
    AnzahlZeigen();
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

TlnFelder IntTlnDlg::Felder() const {
    TlnFelder f;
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
    const TlnFelder f = e ? TlnFelderVon(*e) : TlnFelder{};
    nummer_->setText(ToQString(f.Nummer));
    faktor_->setText(ToQString(f.Faktor));
    name_->setText(ToQString(f.Name));
    abteilung_->setText(ToQString(f.Abteilung));
    unterabteilung_->setText(ToQString(f.Unterabteilung));
    sachgebiet_->setText(ToQString(f.Sachgebiet));
    if (QAbstractButton* b = gruppe_->button(f.Gruppe))
        b->setChecked(true);
}

void IntTlnDlg::TabsAufbauen() {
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

bool IntTlnDlg::Uebernehmen(Anlass anlass) {
    IntTlnEintrag* e = liste_.An(static_cast<std::uint16_t>(aktuell_));
    if (!e)
        return anlass != Anlass::Neu;
    const TlnPruefung p =
        TlnUebernehmen(liste_, *e, Felder(), anlass == Anlass::Wechsel, Settings().PTTFaktor);
    if (p == TlnPruefung::Angenommen) {
        tabs_->setTabText(aktuell_, ToQString(e->Name));
        return true;
    }
    return p == TlnPruefung::Leer && anlass != Anlass::Neu;
}

void IntTlnDlg::EntfernenAn(int index) {
    IntTlnListe& l = liste_;
    l.EintragEntfernen(l.An(static_cast<std::uint16_t>(index)));
    if (l.count() == 0)
        l.TlnAnhaengen();
    TabsAufbauen();
    AnzahlZeigen();
}

void IntTlnDlg::Wechseln(int neu) {
    // The entry being left is taken over first; a rejected one goes.
    const bool angenommen = Uebernehmen(Anlass::Wechsel);
    IntTlnEintrag* e = liste_.An(static_cast<std::uint16_t>(aktuell_));
    if (!angenommen || (e && e->Gueltig != 1)) {
        EntfernenAn(aktuell_);
        if (neu > aktuell_)
            --neu;
    }
    aktuell_ = std::clamp(neu, 0, tabs_->count() - 1);
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(aktuell_);
    tabs_->blockSignals(false);
    Zeigen(aktuell_);
    AnzahlZeigen();
}

void IntTlnDlg::TabWaehlen(int index) {
    Wechseln(index);
}

void IntTlnDlg::Befehl(int befehl) {
    const int n = tabs_->count();
    switch (befehl) {
    case kNeu: {
        if (!Uebernehmen(Anlass::Neu))
            return;
        if (!liste_.TlnAnhaengen())
            return;
        TabsAufbauen();
        Wechseln(std::min(liste_.count(), static_cast<std::uint16_t>(kMaxTabs)) - 1);
        return;
    }
    case kErster:
    case kVorheriger:
    case kNaechster:
    case kLetzter: {
        if (!Uebernehmen(Anlass::Befehl))
            return;
        int ziel = 0;
        if (befehl == kLetzter)
            ziel = n - 1;
        else if (befehl == kVorheriger)
            ziel = aktuell_ == 0 ? n - 1 : aktuell_ - 1;
        else if (befehl == kNaechster)
            ziel = aktuell_ + 1 >= n ? 0 : aktuell_ + 1;
        Wechseln(ziel);
        return;
    }
    case kLoeschen: {
        const int vorher = aktuell_;
        EntfernenAn(vorher);
        aktuell_ = std::clamp(vorher - 1, 0, tabs_->count() - 1);
        tabs_->blockSignals(true);
        tabs_->setCurrentIndex(aktuell_);
        tabs_->blockSignals(false);
        Zeigen(aktuell_);
        return;
    }
    case kSichern:
        if (Uebernehmen(Anlass::Befehl))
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
        HilfeFenster::Instanz().Kontext(kHilfeKontext);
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
        if (!Uebernehmen(Anlass::Befehl))
            return;
        SpeicherDialog(false);
    }
    std::string name = g.IntTlnFile;
    if (!FileDialog(this, 40104, false, name, filters::Participants(), "TLN"))
        return;
    g.IntTlnFile = name;
    IntTlnErzeugen(liste_);
    TabsAufbauen();
    aktuell_ = 0;
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(0);
    tabs_->blockSignals(false);
    Zeigen(0);
    AnzahlZeigen();
}

void IntTlnDlg::Abgleichen() {
    if (!KonfigurationVorhanden(registry_))
        return;
    // What was typed into the shown entry is kept, as every other command
    // keeps it, before the tabs are made anew.
    if (!Uebernehmen(Anlass::Befehl))
        return;
    // Every entry never filled in goes, not only a first one: the
    // participants read would otherwise sit behind it.
    RemoveNeverFilled(liste_);
    registry_.OperationAusfuehren(Erweiterungen::kKonfigurationLesen, this);
    IntTlnListe& nachher = liste_;
    if (nachher.count() == 0)
        nachher.TlnAnhaengen();
    TabsAufbauen();
    aktuell_ = 0;
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(0);
    tabs_->blockSignals(false);
    Zeigen(0);
    AnzahlZeigen();
}

void IntTlnDlg::Beenden() {
    if (!Uebernehmen(Anlass::Befehl))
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
    Uebernehmen(Anlass::Wechsel);
    IntTlnListe& l = liste_;
    if (IntTlnEintrag* e = l.An(static_cast<std::uint16_t>(aktuell_)); e && e->Gueltig != 1)
        l.EintragEntfernen(e);
    done(0);
}

PrnTlnNameDlg::PrnTlnNameDlg(const IntTlnListe& liste, QWidget* parent) : QDialog(parent) {
    setObjectName("PrnTlnNameDlg");
    setWindowTitle(ToQString("Druckteilnehmer ausw\xE4hlen"));
    nummern_ = new QComboBox(this);
    nummern_->setObjectName("Nebenstelle");
    namen_ = new QComboBox(this);
    namen_->setObjectName("Name");
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(e->Tln));
        nummern_->addItem(ToQString(text));
        namen_->addItem(ToQString(e->Name));
    }
    connect(nummern_, &QComboBox::activated, namen_, &QComboBox::setCurrentIndex);
    connect(namen_, &QComboBox::activated, nummern_, &QComboBox::setCurrentIndex);

    auto* drucken = new QPushButton(ToQString("&Drucken"), this);
    drucken->setObjectName("id40224");
    drucken->setDefault(true);
    auto* abbrechen = new QPushButton(ToQString("&Abbrechen"), this);
    abbrechen->setObjectName("id1132");
    connect(drucken, &QPushButton::clicked, this, &PrnTlnNameDlg::Drucken);
    connect(abbrechen, &QPushButton::clicked, this, &PrnTlnNameDlg::reject);

    auto* grid = new QGridLayout(this);
    auto* l1 = new QLabel(ToQString("&Nebenstelle"), this);
    l1->setBuddy(nummern_);
    auto* l2 = new QLabel(ToQString("Na&me"), this);
    l2->setBuddy(namen_);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(l2, 0, 1);
    grid->addWidget(nummern_, 1, 0);
    grid->addWidget(namen_, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(abbrechen);
    grid->addLayout(knoepfe, 2, 0, 1, 2);
    nummern_->setFocus();
}

bool PrnTlnNameDlg::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        nummern_->setFocus();
    return QDialog::event(e);
}

void PrnTlnNameDlg::Drucken() {
    if (nummern_->currentIndex() < 0) {
        done(255);
        return;
    }
    done(TextBcd(FromQString(nummern_->currentText()), 2) & 0xFF);
}

void PrnTlnNameDlg::reject() {
    done(255);
}

} // namespace kalvoran
