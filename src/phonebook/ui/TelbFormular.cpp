/*
 * Lays out the controls for one phone book entry and translates between them and the entry's
 * record. The constructor creates the controls under names made from their ids, and the other
 * methods find them by these names or by the stored pointers. EintragZeigen keeps a copy of the
 * record and of the displayed texts; FormLesen uses both to tell edited controls from untouched
 * ones before it calls Aendern. Two helpers run in between on user input, one for the arrows and
 * one for the comment's length.
 */
#include "phonebook/ui/TelbFormular.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "base/ui/QtText.h"
#include "phonebook/TelbEintrag.h"

namespace kalvoran {

namespace {

// Both ends belong to the range that the arrows can reach.
constexpr int kKwzOben = 299;
constexpr int kKwzUnten = 100;

QString Id(int id) {
    return QStringLiteral("id%1").arg(id);
}

// The comment keeps Windows line breaks in the record; the edit shows them
// as its own.
QString KommentarAnzeigen(std::string_view text) {
    QString t = ToQString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Every line feed gets a carriage return, whether or not the record had one there, so the result
// can be longer than what was loaded. An untouched comment is therefore copied from quelle_
// instead.
std::string KommentarLesen(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(t);
}

} // namespace

TelbFormular::TelbFormular(bool mitT9, bool mitGrenzen, QWidget* parent)
    : QWidget(parent), grenzen_(mitGrenzen) {
    setObjectName(QStringLiteral("TelbFormular"));
    auto* raster = new QGridLayout(this);
    int zeile = 0;
    // The length limit counts characters and is set only with mitGrenzen; without it the line edit
    // keeps Qt's own default limit.
    const auto neuesFeld = [&](int id, int grenze) {
        auto* f = new QLineEdit(this);
        f->setObjectName(Id(id));
        if (mitGrenzen)
            f->setMaxLength(grenze);
        return f;
    };
    const auto einzeln = [&](const char* label, int id, int grenze) {
        auto* l = new QLabel(ToQString(label), this);
        QLineEdit* f = neuesFeld(id, grenze);
        l->setBuddy(f);
        raster->addWidget(l, zeile, 0);
        raster->addWidget(f, zeile, 1, 1, 2);
        ++zeile;
    };
    // Both fields share one grid row, and the label's shortcut leads to the first of them, since a
    // label has a single buddy.
    const auto paar = [&](const char* label, int id1, int id2) {
        auto* l = new QLabel(ToQString(label), this);
        QLineEdit* a = neuesFeld(id1, 40);
        QLineEdit* b = neuesFeld(id2, 40);
        l->setBuddy(a);
        raster->addWidget(l, zeile, 0);
        raster->addWidget(a, zeile, 1);
        raster->addWidget(b, zeile, 2);
        ++zeile;
    };
    einzeln(" &Bezeichnung", 1095, 40);
    einzeln(" &Firma", 1100, 40);
    einzeln(" &Abteilung", 1101, 40);
    paar(" &Name/Vorname", 1108, 1109);
    einzeln(" Stra&sse", 1102, 40);
    paar(" &Plz/Ort", 1106, 1107);
    einzeln(" &Telefonnummer", 1103, 24);
    einzeln(" Fa&xnummer", 1104, 24);

    auto* kwzLabel = new QLabel(ToQString(" Kurz&wahlziel"), this);
    kwz_ = new QLineEdit(this);
    kwz_->setObjectName(Id(1183));
    kwz_->setMaximumWidth(kwz_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    kwzLabel->setBuddy(kwz_);
    auto* pfeile = new QWidget(this);
    pfeile->setObjectName(Id(1185));
    auto* pfeilLayout = new QVBoxLayout(pfeile);
    pfeilLayout->setContentsMargins(0, 0, 0, 0);
    pfeilLayout->setSpacing(0);
    // The up arrow comes first and so lies on top in the vertical layout.
    for (int richtung : {1, -1}) {
        auto* knopf = new QToolButton(pfeile);
        knopf->setObjectName(richtung > 0 ? QStringLiteral("auf") : QStringLiteral("ab"));
        knopf->setArrowType(richtung > 0 ? Qt::UpArrow : Qt::DownArrow);
        // While a button is held down clicked is emitted repeatedly, so KwzSchritt runs once for
        // each repeat.
        knopf->setAutoRepeat(true);
        knopf->setFixedSize(16, 11);
        connect(knopf, &QToolButton::clicked, this, [this, richtung] { KwzSchritt(richtung); });
        pfeilLayout->addWidget(knopf);
    }
    auto* kwzZeile = new QHBoxLayout;
    kwzZeile->setSpacing(0);
    kwzZeile->addWidget(kwz_);
    kwzZeile->addWidget(pfeile);
    kwzZeile->addSpacing(24);
    // Without the box t9_ stays null, which is why the methods below test it before use.
    if (mitT9) {
        t9_ = new QCheckBox(ToQString("&T9 Eintrag"), this);
        t9_->setObjectName(Id(1206));
        kwzZeile->addWidget(t9_);
    }
    kwzZeile->addStretch();
    raster->addWidget(kwzLabel, zeile, 0);
    raster->addLayout(kwzZeile, zeile, 1, 1, 2);
    ++zeile;

    auto* kLabel = new QLabel(ToQString(" &Kommentar"), this);
    kommentar_ = new QPlainTextEdit(this);
    kommentar_->setObjectName(Id(1105));
    kommentar_->setTabChangesFocus(true);
    kLabel->setBuddy(kommentar_);
    if (mitGrenzen)
        connect(kommentar_, &QPlainTextEdit::textChanged, this, &TelbFormular::KommentarBegrenzen);
    raster->addWidget(kLabel, zeile, 0, Qt::AlignTop);
    raster->addWidget(kommentar_, zeile, 1, 1, 2);
    raster->setRowStretch(zeile, 1);
}

// Gives null when no line edit has the id. The loop in EintragZeigen uses the result untested, so
// the ids in its table must be among those the constructor creates.
QLineEdit* TelbFormular::Feld(int id) const {
    return findChild<QLineEdit*>(Id(id));
}

// Works on the text in the control, not on the entry; the record changes only with FormLesen. From
// 0 or from text that is no number, up leads to 100 and down to 299. At 100 a further step down
// stays at 100.
void TelbFormular::KwzSchritt(int richtung) {
    bool ok = false;
    int wert = kwz_->text().trimmed().toInt(&ok);
    if (!ok)
        wert = 0;
    // The arrows move between 100 and 299; from outside they enter the range.
    if (wert < kKwzUnten || wert > kKwzOben)
        wert = richtung > 0 ? kKwzUnten : kKwzOben;
    else
        wert = std::clamp(wert + richtung, kKwzUnten, kKwzOben);
    kwz_->setText(QString::number(wert));
}

void TelbFormular::KommentarBegrenzen() {
    const QString text = kommentar_->toPlainText();
    // The size compared is that of the converted text, with two characters for a line break, so a
    // comment of many short lines reaches the limit earlier than its visible length suggests.
    if (KommentarLesen(text).size() <= TelbDatensatz::kKommentarMax)
        return;
    QString kurz = text;
    while (!kurz.isEmpty() && KommentarLesen(kurz).size() > TelbDatensatz::kKommentarMax)
        kurz.chop(1);
    // Keeps setPlainText from calling this method again through textChanged.
    const QSignalBlocker sperre(kommentar_);
    kommentar_->setPlainText(kurz);
    QTextCursor c = kommentar_->textCursor();
    c.movePosition(QTextCursor::End);
    kommentar_->setTextCursor(c);
}

void TelbFormular::EintragZeigen(const TelbEintrag& e) {
    const TelbDatensatz& s = e.Satz();
    const std::pair<int, std::string_view> texte[] = {
        {1095, FeldText(s.Bezeichnung)}, {1100, FeldText(s.Firma)},   {1101, FeldText(s.Abteilung)},
        {1108, FeldText(s.Name)},        {1109, FeldText(s.Vorname)}, {1102, FeldText(s.Strasse)},
        {1106, FeldText(s.Plz)},         {1107, FeldText(s.Ort)},     {1103, FeldText(s.Telefonnummer)},
        {1104, FeldText(s.Faxnummer)},
    };
    angezeigt_.clear();
    for (const auto& [id, text] : texte) {
        Feld(id)->setText(ToQString(text));
        // Remembers what the control made of the text. If it cut 30 characters to a limit of 24,
        // the 24 are stored here, so an untouched field still compares equal and the full bytes
        // come back from quelle_.
        angezeigt_[id] = Feld(id)->text();
    }
    {
        // Blocks KommentarBegrenzen while loading; otherwise a stored comment that is too long
        // once its line breaks are converted would be cut by merely being shown.
        const QSignalBlocker sperre(kommentar_);
        kommentar_->setPlainText(KommentarAnzeigen(FeldText(s.Kommentar)));
    }
    angezeigt_[1105] = kommentar_->toPlainText();
    kwz_->setText(QString::number(s.Kwz()));
    angezeigt_[1183] = kwz_->text();
    if (t9_)
        t9_->setChecked(s.T9());
    gezeigt_ = &e;
    // Kept by value, so FormLesen still has the record as it was shown even if the entry's own
    // changes meanwhile.
    quelle_ = s;
}

void TelbFormular::FormLesen(TelbEintrag& e, bool doppeltePruefen) {
    TelbDatensatz s;
    // gezeigt_ serves only as an identity here and is not dereferenced.
    const bool vomEintrag = gezeigt_ == &e;
    const auto unveraendert = [&](int id, const QString& text) {
        const auto it = angezeigt_.find(id);
        return vomEintrag && it != angezeigt_.end() && it->second == text;
    };
    const auto lesen = [&](int id, auto& feld, const auto& alt) {
        if (unveraendert(id, Feld(id)->text()))
            std::copy(std::begin(alt), std::end(alt), std::begin(feld));
        else
            FeldSetzen(feld, FromQString(Feld(id)->text()));
    };
    lesen(1095, s.Bezeichnung, quelle_.Bezeichnung);
    lesen(1100, s.Firma, quelle_.Firma);
    lesen(1101, s.Abteilung, quelle_.Abteilung);
    lesen(1108, s.Name, quelle_.Name);
    lesen(1109, s.Vorname, quelle_.Vorname);
    lesen(1102, s.Strasse, quelle_.Strasse);
    lesen(1106, s.Plz, quelle_.Plz);
    lesen(1107, s.Ort, quelle_.Ort);
    lesen(1103, s.Telefonnummer, quelle_.Telefonnummer);
    lesen(1104, s.Faxnummer, quelle_.Faxnummer);
    // The comment follows the same rule as the line edits but needs its own branch, because it is
    // another kind of control and its line breaks have to be converted.
    if (unveraendert(1105, kommentar_->toPlainText()))
        std::copy(std::begin(quelle_.Kommentar), std::end(quelle_.Kommentar), std::begin(s.Kommentar));
    else
        FeldSetzen(s.Kommentar, KommentarLesen(kommentar_->toPlainText()));
    if (unveraendert(1183, kwz_->text())) {
        s.KwzSetzen(quelle_.Kwz());
    } else {
        // Read as unsigned like the dialog item it stands for: no number is 0.
        bool ok = false;
        const unsigned kwz = kwz_->text().trimmed().toUInt(&ok);
        // Only the bits in the mask are kept, so 32769 becomes 1. Here the range 100 to 299 is not
        // enforced: it binds the arrows, not typed numbers.
        s.KwzWort = static_cast<std::uint16_t>(ok ? kwz & TelbDatensatz::kKwzMaske : 0);
    }
    // Set after KwzWort, which the branch above assigns as a whole. A form without the box passes
    // the entry's present mark on, so editing there does not lose it.
    s.T9Setzen(t9_ ? t9_->isChecked() : e.Satz().T9());
    e.Aendern(s, doppeltePruefen);
    if (t9_)
        t9_->setChecked(e.Satz().T9());
}

} // namespace kalvoran
