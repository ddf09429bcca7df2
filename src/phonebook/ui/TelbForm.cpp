/*
 * Builds the entry form and carries one entry's record into its controls and back out.
 * EintragZeigen fills the controls and remembers the record together with the texts as the
 * controls show them. FormLesen compares with that memory, takes the stored bytes where a text is
 * unchanged, converts the rest and hands the result to the entry's Aendern. Show an entry before
 * reading it back: for one that was not shown last, the texts are read from the controls alone.
 */
#include "phonebook/ui/TelbForm.h"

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

constexpr int kKwzTop = 299;
constexpr int kKwzBottom = 100;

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

// Undoes KommentarAnzeigen only when the line feeds in the record follow a carriage return: a lone
// one, as in "a\nb", would come back as "a\r\nb". FormLesen therefore does not use it on an
// untouched comment.
std::string KommentarLesen(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(t);
}

} // namespace

TelbForm::TelbForm(bool mitT9, bool mitGrenzen, QWidget* parent) : QWidget(parent), limits_(mitGrenzen) {
    setObjectName(QStringLiteral("TelbFormular"));
    auto* raster = new QGridLayout(this);
    int zeile = 0;
    // Field finds the controls by the object name set here, so an id must not be given twice.
    const auto neuesFeld = [&](int id, int grenze) {
        auto* f = new QLineEdit(this);
        f->setObjectName(Id(id));
        if (mitGrenzen)
            f->setMaxLength(grenze);
        return f;
    };
    // einzeln and paar both fill the grid row zeile and then advance it, so the order of the calls
    // below is the order on the screen.
    const auto einzeln = [&](const char* label, int id, int grenze) {
        auto* l = new QLabel(ToQString(label), this);
        QLineEdit* f = neuesFeld(id, grenze);
        l->setBuddy(f);
        raster->addWidget(l, zeile, 0);
        raster->addWidget(f, zeile, 1, 1, 2);
        ++zeile;
    };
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
    for (int richtung : {1, -1}) {
        auto* knopf = new QToolButton(pfeile);
        knopf->setObjectName(richtung > 0 ? QStringLiteral("auf") : QStringLiteral("ab"));
        knopf->setArrowType(richtung > 0 ? Qt::UpArrow : Qt::DownArrow);
        knopf->setAutoRepeat(true);
        knopf->setFixedSize(16, 11);
        // richtung is captured by value, because the loop variable is gone by the time of a click.
        connect(knopf, &QToolButton::clicked, this, [this, richtung] { KwzStep(richtung); });
        pfeilLayout->addWidget(knopf);
    }
    auto* kwzZeile = new QHBoxLayout;
    kwzZeile->setSpacing(0);
    kwzZeile->addWidget(kwz_);
    kwzZeile->addWidget(pfeile);
    kwzZeile->addSpacing(24);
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
        connect(kommentar_, &QPlainTextEdit::textChanged, this, &TelbForm::LimitKommentar);
    raster->addWidget(kLabel, zeile, 0, Qt::AlignTop);
    raster->addWidget(kommentar_, zeile, 1, 1, 2);
    raster->setRowStretch(zeile, 1);
}

// Searches by name and type, so it gives null for an id that belongs to another kind of control,
// such as 1105 (the comment) or 1206 (the T9 box).
QLineEdit* TelbForm::Field(int id) const {
    return findChild<QLineEdit*>(Id(id));
}

// Text that is no number counts as 0 and so lies outside the range: up gives 100, down gives 299.
// Inside the range the step stops at the ends: 150 goes to 151 or 149, and 299 stays 299 on up.
void TelbForm::KwzStep(int richtung) {
    bool ok = false;
    int value = kwz_->text().trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    // The arrows move between 100 and 299; from outside they enter the range.
    if (value < kKwzBottom || value > kKwzTop)
        value = richtung > 0 ? kKwzBottom : kKwzTop;
    else
        value = std::clamp(value + richtung, kKwzBottom, kKwzTop);
    kwz_->setText(QString::number(value));
}

void TelbForm::LimitKommentar() {
    const QString text = kommentar_->toPlainText();
    // Measured in the form the record stores, where a line break takes two characters: "ab\ncd" is
    // 5 long in the edit and 6 here.
    if (KommentarLesen(text).size() <= TelbDatensatz::kKommentarMax)
        return;
    QString shortened = text;
    // Cuts from the end, wherever the user typed, and measures again after each cut, since
    // dropping a line break frees more than one byte.
    while (!shortened.isEmpty() && KommentarLesen(shortened).size() > TelbDatensatz::kKommentarMax)
        shortened.chop(1);
    // Without the blocker setPlainText would emit textChanged and enter this method again. It also
    // puts the cursor at the start, hence the move to the end.
    const QSignalBlocker sperre(kommentar_);
    kommentar_->setPlainText(shortened);
    QTextCursor c = kommentar_->textCursor();
    c.movePosition(QTextCursor::End);
    kommentar_->setTextCursor(c);
}

void TelbForm::EintragZeigen(const TelbEintrag& e) {
    const TelbDatensatz& s = e.Satz();
    const std::pair<int, std::string_view> texts[] = {
        {1095, FieldText(s.Bezeichnung)}, {1100, FieldText(s.Firma)},   {1101, FieldText(s.Abteilung)},
        {1108, FieldText(s.Name)},        {1109, FieldText(s.Vorname)}, {1102, FieldText(s.Strasse)},
        {1106, FieldText(s.Plz)},         {1107, FieldText(s.Ort)},     {1103, FieldText(s.Telefonnummer)},
        {1104, FieldText(s.Faxnummer)},
    };
    shownTexts_.clear();
    for (const auto& [id, text] : texts) {
        Field(id)->setText(ToQString(text));
        // Read back from the control and not taken from the record: a line edit with a length
        // limit may cut the text, and FormLesen would take the difference for an edit by the user.
        shownTexts_[id] = Field(id)->text();
    }
    {
        // With the signals blocked LimitKommentar does not run, so showing an entry does not
        // shorten its comment.
        const QSignalBlocker sperre(kommentar_);
        kommentar_->setPlainText(KommentarAnzeigen(FieldText(s.Kommentar)));
    }
    shownTexts_[1105] = kommentar_->toPlainText();
    kwz_->setText(QString::number(s.Kwz()));
    shownTexts_[1183] = kwz_->text();
    if (t9_)
        t9_->setChecked(s.T9());
    shown_ = &e;
    source_ = s;
}

void TelbForm::FormLesen(TelbEintrag& e, bool doppeltePruefen) {
    TelbDatensatz s;
    // Only the addresses are compared. When e is not the entry shown last, no text counts as
    // unchanged and the remembered record is left aside.
    const bool vomEintrag = shown_ == &e;
    const auto unveraendert = [&](int id, const QString& text) {
        const auto it = shownTexts_.find(id);
        return vomEintrag && it != shownTexts_.end() && it->second == text;
    };
    // An untouched field is copied as a whole array, so its bytes are the same as before; a
    // changed one goes through SetField.
    const auto lesen = [&](int id, auto& field, const auto& alt) {
        if (unveraendert(id, Field(id)->text()))
            std::copy(std::begin(alt), std::end(alt), std::begin(field));
        else
            SetField(field, FromQString(Field(id)->text()));
    };
    lesen(1095, s.Bezeichnung, source_.Bezeichnung);
    lesen(1100, s.Firma, source_.Firma);
    lesen(1101, s.Abteilung, source_.Abteilung);
    lesen(1108, s.Name, source_.Name);
    lesen(1109, s.Vorname, source_.Vorname);
    lesen(1102, s.Strasse, source_.Strasse);
    lesen(1106, s.Plz, source_.Plz);
    lesen(1107, s.Ort, source_.Ort);
    lesen(1103, s.Telefonnummer, source_.Telefonnummer);
    lesen(1104, s.Faxnummer, source_.Faxnummer);
    if (unveraendert(1105, kommentar_->toPlainText()))
        std::copy(std::begin(source_.Kommentar), std::end(source_.Kommentar), std::begin(s.Kommentar));
    else
        SetField(s.Kommentar, KommentarLesen(kommentar_->toPlainText()));
    if (unveraendert(1183, kwz_->text())) {
        s.KwzSetzen(source_.Kwz());
    } else {
        // Read as unsigned like the dialog item it stands for: no number is 0.
        bool ok = false;
        const unsigned kwz = kwz_->text().trimmed().toUInt(&ok);
        // A number above the mask loses its high bits: 40000 becomes 7232 (40000 - 32768). A
        // negative number, or one too large for unsigned, does not convert and gives 0.
        s.KwzWort = static_cast<std::uint16_t>(ok ? kwz & TelbDatensatz::kKwzMask : 0);
    }
    s.T9Setzen(t9_ ? t9_->isChecked() : e.Satz().T9());
    e.Aendern(s, doppeltePruefen);
    if (t9_)
        t9_->setChecked(e.Satz().T9());
}

} // namespace kalvoran
