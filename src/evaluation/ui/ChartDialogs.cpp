/*
 * Builds the evaluation's dialogs: the filter with its two calendar pages, the visible columns,
 * the project change, and the bar and pie charts. FilterBox edits its own FilterState, redraws the
 * pages from it and writes to the GebDaten only in Uebernehmen. The column and project dialogs
 * also hold references to the caller's data and change it on confirmation, so that data must
 * outlive them. The chart dialogs take over their statistics, compute the geometry at every paint
 * from the current size, restore their placement on first showing and save it in done.
 */
#include "evaluation/ui/ChartDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

#include "base/Clock.h"
#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/Text.h"
#include "base/ui/QtText.h"
#include "data/DataFileCommands.h"
#include "evaluation/FilterPeriod.h"
#include "evaluation/ui/ChartPainter.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/MyButt.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {

namespace {

// Object names carry the control number, so 1132 becomes "id1132".
QString Id(int id) {
    return QStringLiteral("id%1").arg(id);
}

// Push buttons in a QDialog are auto-default unless told otherwise; switching it off keeps Enter
// in a field from pressing one.
QPushButton* Knopf(const char* text, int id, QWidget* parent) {
    auto* b = new QPushButton(ToQString(text), parent);
    b->setObjectName(Id(id));
    b->setAutoDefault(false);
    return b;
}

// "Übernehmen" and "Abbrechen" at the end of the dialog's row of buttons.
template <class Dialog>
void AddApplyAndCancel(QHBoxLayout& row, QVBoxLayout& main, Dialog* dialog, void (Dialog::*apply)()) {
    // The literal is split after \xDC because the following "be" are hexadecimal digits too and
    // would be read as part of the escape.
    auto* ok = Knopf("\xDC"
                     "bernehmen",
                     40227, dialog);
    auto* ab = Knopf("Abbrechen", 1132, dialog);
    row.addWidget(ok);
    row.addWidget(ab);
    // main takes ownership of the row here, so the caller must have created it with new and must
    // not delete it.
    main.addLayout(&row);
    // The slot comes in as a member pointer, so each dialog can hand over its private Uebernehmen
    // from inside its own constructor.
    QObject::connect(ok, &QPushButton::clicked, dialog, apply);
    QObject::connect(ab, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace

// The range follows the number of digits, not spinMax: an hour field accepts 0 to 99 when typed,
// while its buttons stop at 23.
ClampedField::ClampedField(int digits, int spinMax, QWidget* parent) : QSpinBox(parent), spinMax_(spinMax) {
    setRange(0, digits == 2 ? 99 : 999);
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
}

// The clamp applies to the buttons alone. From a typed 25 in an hour field, a step up gives 26 and
// a step down 24, and both land on 23.
void ClampedField::stepBy(int steps) {
    setValue(std::clamp(value() + steps, 0, spinMax_));
}

// ---------------------------------------------------------------- FilterBox

FilterBox::FilterBox(GebDaten& daten, const std::string& waehrung, QWidget* parent)
    : QDialog(parent), d_(daten), z_(FilterAus(daten)) {
    setObjectName(QStringLiteral("FilterBox"));
    setWindowTitle(QStringLiteral("Auswert-Filter"));
    auto* haupt = new QVBoxLayout(this);
    auto* pages = new QHBoxLayout;
    // Calendar reads the start month and year from z_, which the initializer list has already
    // filled. The 42 day buttons are numbered on from the given number: 1005 to 1046 here, 1047 to
    // 1088 for the other page.
    pages->addWidget(Calendar(von_, false, 1005));
    pages->addWidget(Calendar(bis_, true, 1047));
    haupt->addLayout(pages);

    // Builds one hour and minute row and hands the two new fields back through the references s
    // and m, so the members are set before anything reads them.
    auto time = [this](const char* titel, int idS, int idM, ClampedField*& s, ClampedField*& m, int stunde,
                       int minute) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(ToQString(titel)));
        s = new ClampedField(2, 23, this);
        s->setObjectName(Id(idS));
        s->setValue(stunde);
        m = new ClampedField(2, 59, this);
        m->setObjectName(Id(idM));
        m->setValue(minute);
        zeile->addWidget(s);
        zeile->addWidget(new QLabel(QStringLiteral(":")));
        zeile->addWidget(m);
        zeile->addStretch();
        return zeile;
    };
    auto* zeiten = new QHBoxLayout;
    zeiten->addLayout(time("Uhrzeit :", 1191, 1197, vonStunde_, vonMinute_, z_.vonStunde, z_.vonMinute));
    zeiten->addLayout(time("Uhrzeit :", 1192, 1199, bisStunde_, bisMinute_, z_.bisStunde, z_.bisMinute));
    haupt->addLayout(zeiten);

    auto* betrag = new QGroupBox(QStringLiteral("Minimum Betrag"), this);
    auto* bz = new QHBoxLayout(betrag);
    auto* waehrungLabel = new QLabel(ToQString(waehrung), betrag);
    waehrungLabel->setObjectName(Id(3087));
    einheiten_ = new ClampedField(3, 999, betrag);
    einheiten_->setObjectName(Id(3085));
    // A minimum of 12345 shows as 12 in this field and 345 in the thousandths; FilterUebernehmen
    // puts them together again.
    einheiten_->setValue(static_cast<int>(z_.minBetrag / 1000 % 1000));
    thousandths_ = new ClampedField(3, 999, betrag);
    thousandths_->setObjectName(Id(3086));
    thousandths_->setValue(static_cast<int>(z_.minBetrag % 1000));
    bz->addWidget(waehrungLabel);
    bz->addWidget(einheiten_);
    bz->addWidget(new QLabel(QStringLiteral(","), betrag));
    bz->addWidget(thousandths_);
    bz->addStretch();
    haupt->addWidget(betrag);

    auto* knoepfe = new QHBoxLayout;
    // Common periods beside the dialog's own buttons; today from the
    // program's clock.
    const std::pair<const char*, FilterPeriod> perioden[] = {{"&Letzter Monat", FilterPeriod::LastMonth},
                                                             {"&Dieser Monat", FilterPeriod::ThisMonth},
                                                             {"Dieses &Jahr", FilterPeriod::ThisYear}};
    // Matched by position with perioden.
    const char* const periodenNamen[] = {"periodLastMonth", "periodThisMonth", "periodThisYear"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(perioden[i].first), this);
        b->setObjectName(QString::fromLatin1(periodenNamen[i]));
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        const FilterPeriod p = perioden[i].second;
        // p is captured by value, since the array and the loop variable are gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, p] { ApplyPeriod(p); });
    }
    knoepfe->addStretch();
    AddApplyAndCancel(*knoepfe, *haupt, this, &FilterBox::Uebernehmen);
    ContextHelp::Install(this, 0x7009);
    // Calendar creates the day buttons without text; their labels first appear here.
    DrawPage(false);
    DrawPage(true);
}

// Creates one page and stores its widgets in s. The handlers keep bis by value and use it to
// choose which half of z_ they change, then redraw that page alone.
QWidget* FilterBox::Calendar(Page& s, bool bis, int ersteId) {
    auto* gruppe = new QGroupBox(bis ? QStringLiteral(" bis ") : QStringLiteral(" von "), this);
    auto* raster = new QGridLayout(gruppe);
    raster->setSpacing(1);
    s.monat = new QComboBox(gruppe);
    s.monat->setObjectName(Id(bis ? 1091 : 1089));
    // The position in the list is the month minus 1, which the handler below depends on.
    for (const std::string& m : SplitStringList(40259))
        s.monat->addItem(ToQString(m));
    s.jahr = new QComboBox(gruppe);
    s.jahr->setObjectName(Id(bis ? 1092 : 1090));
    for (int j = 0; j < kYears; ++j)
        s.jahr->addItem(QString::asprintf("%4d", kFirstYear + j));
    const int monat = bis ? z_.bisMonat : z_.vonMonat, jahr = bis ? z_.bisJahr : z_.vonJahr;
    // A month outside 1..12 selects nothing instead of a wrong entry.
    s.monat->setCurrentIndex(monat >= 1 && monat <= 12 ? monat - 1 : -1);
    // The list runs from 1990 to 2049. FullYear can also give 1950 to 1989; such a year shows no
    // selection but stays in z_ until another is picked.
    s.jahr->setCurrentIndex(jahr >= kFirstYear && jahr < kFirstYear + kYears ? jahr - kFirstYear : -1);
    raster->addWidget(s.monat, 0, 0, 1, 4);
    raster->addWidget(s.jahr, 0, 4, 1, 3);
    static const char* const wt[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int k = 0; k < 7; ++k) {
        auto* l = new QLabel(QString::fromLatin1(wt[k]), gruppe);
        l->setAlignment(Qt::AlignCenter);
        raster->addWidget(l, 1, k);
    }
    for (int k = 0; k < 42; ++k) {
        auto* b = new MyButt(gruppe);
        b->setObjectName(Id(ersteId + k));
        // Rows 0 and 1 hold the lists and the weekday names, so button 8 lands in row 3, column 1,
        // under "Mo".
        raster->addWidget(b, 2 + k / 7, k % 7);
        s.days[static_cast<std::size_t>(k)] = b;
        connect(b, &MyButt::clicked, this, [this, b, bis] {
            // A button knows its day only through its current label, which changes with each
            // redraw; a blank one gives 0 and is ignored.
            const int tag = TagAusBeschriftung(FromQString(b->text()));
            if (tag == 0)
                return;
            (bis ? z_.bisTag : z_.vonTag) = tag;
            DrawPage(bis);
        });
    }
    // activated fires on a user's choice, not on setCurrentIndex, so ApplyPeriod can set the lists
    // without setting off these handlers.
    connect(s.monat, &QComboBox::activated, this, [this, bis](int i) {
        (bis ? z_.bisMonat : z_.vonMonat) = i + 1;
        DrawPage(bis);
    });
    connect(s.jahr, &QComboBox::activated, this, [this, bis](int i) {
        (bis ? z_.bisJahr : z_.vonJahr) = i + kFirstYear;
        DrawPage(bis);
    });
    return gruppe;
}

// Redraws all 42 labels from z_, so a caller must change the state first; blank cells are
// rewritten too, which clears the days of the month shown before.
void FilterBox::DrawPage(bool bis) {
    Page& s = bis ? bis_ : von_;
    const auto labels = bis ? CalendarPage(z_.bisJahr, z_.bisMonat, z_.bisTag)
                            : CalendarPage(z_.vonJahr, z_.vonMonat, z_.vonTag);
    for (std::size_t k = 0; k < 42; ++k) {
        s.days[k]->setText(ToQString(labels[k]));
        s.days[k]->update();
    }
}

// SetFilterPeriod changes z_ only, so the lists, the time fields and both pages are brought in
// line afterwards. The amount fields are left alone, because the minimum does not change.
void FilterBox::ApplyPeriod(FilterPeriod p) {
    const LocalDateTime heute = CurrentClock().Now();
    SetFilterPeriod(z_, p, heute.year, heute.month);
    for (auto [s, jahr, monat] :
         {std::tuple{&von_, z_.vonJahr, z_.vonMonat}, std::tuple{&bis_, z_.bisJahr, z_.bisMonat}}) {
        // The month needs no range check here, as the period just set has a valid one; the year
        // may still lie outside the list.
        s->monat->setCurrentIndex(monat - 1);
        s->jahr->setCurrentIndex(jahr >= kFirstYear && jahr < kFirstYear + kYears ? jahr - kFirstYear : -1);
    }
    vonStunde_->setValue(z_.vonStunde);
    vonMinute_->setValue(z_.vonMinute);
    bisStunde_->setValue(z_.bisStunde);
    bisMinute_->setValue(z_.bisMinute);
    DrawPage(false);
    DrawPage(true);
}

// Passes on the fields' texts, not the times and minimum in z_, which typing does not update.
// FilterUebernehmen clamps them, so a typed hour of 99 is stored as 23. Leaving by "Abbrechen"
// skips this and the container stays as it was.
void FilterBox::Uebernehmen() {
    auto text = [](QSpinBox* f) { return FromQString(f->text()); };
    FilterUebernehmen(d_, z_, text(vonStunde_), text(vonMinute_), text(bisStunde_), text(bisMinute_),
                      text(einheiten_), text(thousandths_));
    accept();
}

// ---------------------------------------------------------- AuswSpaltenBox

AuswSpaltenBox::AuswSpaltenBox(std::uint16_t& flags, QWidget* parent) : QDialog(parent), flags_(flags) {
    setObjectName(QStringLiteral("AuswSpaltenBox"));
    setWindowTitle(QStringLiteral("Sichtbare Spalten"));
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Sichtbare Spalten in der Tabellenansicht"), this);
    auto* gl = new QVBoxLayout(gruppe);
    // Label, control number and flag bit of each column. Bit 8 has no box, because the date column
    // cannot be hidden.
    const std::pair<const char*, std::pair<int, int>> boxen[] = {
        {"&Port", {1160, 1}},        {"&Nebenstelle", {1162, 2}},    {"Pr&ojekt", {1164, 4}},
        {"&Dauer", {1165, 16}},      {"&Amtsrufnummer", {1166, 32}}, {"&Betrag", {1167, 64}},
        {"&Einheiten", {1168, 128}},
    };
    for (const auto& [text, idBit] : boxen) {
        auto* c = new QCheckBox(QString::fromLatin1(text), gruppe);
        c->setObjectName(Id(idBit.first));
        c->setChecked(flags & idBit.second);
        gl->addWidget(c);
        boxen_.push_back({c, idBit.second});
    }
    haupt->addWidget(gruppe);
    auto* ende = Knopf("Beenden", 40227, this);
    haupt->addWidget(ende, 0, Qt::AlignRight);
    // flags_ is written only here; closing the dialog another way keeps the old columns.
    connect(ende, &QPushButton::clicked, this, [this] {
        // Built from scratch, not merged with the old value: port and duration checked give 8 + 1
        // + 16 = 25, and bits without a box are dropped.
        std::uint16_t f = 8; // the date column is always shown
        for (const auto& [c, bit] : boxen_)
            if (c->isChecked())
                f |= static_cast<std::uint16_t>(bit);
        flags_ = f;
        accept();
    });
}

// ----------------------------------------------------------- ChgProjektDlg

ChgProjektDlg::ChgProjektDlg(GebDaten& daten, std::size_t satz, QWidget* parent)
    : QDialog(parent), d_(daten), satz_(satz) {
    setObjectName(QStringLiteral("ChgProjektDlg"));
    setWindowTitle(QStringLiteral("Projekteintrag \xE4ndern"));
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Projektnummer :"), this));
    nummer_ = new QSpinBox(this);
    nummer_->setObjectName(Id(1111));
    nummer_->setRange(0, 1000);
    // An index beyond the records in use reads nothing from the array and is shown like a project
    // number above the range.
    const std::uint16_t p = satz < daten.Anzahl ? daten.Satz[satz].Projekt : 0xFFFF;
    // Numbers from 1000 up all appear as 1000, the top of the range.
    nummer_->setValue(p < 1000 ? p : 1000);
    zeile->addWidget(nummer_);
    haupt->addLayout(zeile);
    alle_ = new QCheckBox(ToQString("Alle Geb\xFChrens\xE4tze mit gleicher Rufnummer"), this);
    alle_->setObjectName(Id(1171));
    haupt->addWidget(alle_);
    auto* knoepfe = new QHBoxLayout;
    AddApplyAndCancel(*knoepfe, *haupt, this, &ChgProjektDlg::Uebernehmen);
}

// The project is assigned before the question about saving, so answering no still keeps the change
// in memory and closes the dialog.
void ChgProjektDlg::Uebernehmen() {
    ProjektZuordnen(d_, satz_, FromQString(nummer_->text()), alle_->isChecked());
    // Keeps what follows the last slash or backslash, so "data/may.geb" gives "may.geb"; without a
    // separator the whole text is used.
    const std::string& datei = Settings().GebFile;
    std::string name =
        datei.substr(datei.find_last_of("\\/") == std::string::npos ? 0 : datei.find_last_of("\\/") + 1);
    // Reached when no file is set or the path ends in a separator.
    if (name.empty())
        name = "Unbenannt";
    if (MsgBoxFmt(40019, 40081, MB_YESNO | MB_ICONQUESTION, name.c_str()) == IDYES)
        SaveCharges(d_, this);
    accept();
}

// ------------------------------------------------------------------ charts

BarChartArea::BarChartArea(std::vector<TlnStatistik> s, QWidget* parent) : QWidget(parent), s_(std::move(s)) {
    setObjectName(Id(1202));
    // Reads s_, since the parameter s has been moved from. The minimum width is what makes the
    // surrounding scroll area scroll: it may stretch this widget but not squeeze it below its
    // bars.
    setMinimumWidth(BarWidthFor(s_.size()));
}

void BarChartArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintBars(p, ComputeBars(s_, width(), height()), font());
}

// Keeps the count, because the statistics themselves move on to the BarChartArea below and
// showEvent still needs the width.
BarChartDialog::BarChartDialog(std::vector<TlnStatistik> s, QWidget* parent)
    : QDialog(parent), anzahl_(s.size()) {
    setObjectName(QStringLiteral("GEBTLNSTATISTIC"));
    setWindowTitle(QStringLiteral("Teilnehmerstatistik"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The bars keep their spacing; a wide chart scrolls instead of being cut.
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    // Lets the chart fill the visible area when the dialog is larger than the bars need; its
    // height follows the dialog, so no vertical scroll bar is needed.
    rollen->setWidgetResizable(true);
    rollen->setWidget(new BarChartArea(std::move(s), rollen));
    rollen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(rollen);
    resize(std::max(400, BarWidthFor(anzahl_) + 10), 400);
}

// Runs its placement part once, so a later showing does not undo where the user moved the window.
// The restored width may come from a chart with fewer bars, so the dialog is widened after
// restoring, at most to the screen's available width, and moved last, when its size is final.
void BarChartDialog::showEvent(QShowEvent* e) {
    if (!placed_) {
        placed_ = true;
        RestoreWindowPlacement(this, "TlnStatistikXyField");
        int noetig = BarWidthFor(anzahl_) + 10;
        if (const QScreen* sc = screen())
            noetig = std::min(noetig, sc->availableGeometry().width());
        if (width() < noetig)
            resize(noetig, height());
        // Grown for its bars, it must still lie on the screen.
        MoveOntoScreen(this);
    }
    QDialog::showEvent(e);
}

// Accepting, rejecting and closing the window all end in done, so this one place saves the
// placement, while the dialog is still visible.
void BarChartDialog::done(int r) {
    SaveWindowPlacement(this, "TlnStatistikXyField");
    QDialog::done(r);
}

PieChartDialog::PieChartDialog(std::vector<TlnStatistik> s, QWidget* parent)
    : QDialog(parent), s_(std::move(s)) {
    setObjectName(QStringLiteral("GebTlnKreisdiagramm"));
    setWindowTitle(ToQString("Teilnehmer-Geb\xFChrenstatistik"));
    resize(640, 480);
}

// The pie is computed for the whole client area and so scales with the dialog; it needs neither a
// scroll area nor the widening of the bar chart.
void PieChartDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintPie(p, ComputePie(s_, width(), height()), font());
}

void PieChartDialog::showEvent(QShowEvent* e) {
    if (!placed_) {
        placed_ = true;
        RestoreWindowPlacement(this, "TlnKreisdiagrammXyField");
    }
    QDialog::showEvent(e);
}

// The key must match the one in showEvent, or the saved placement is not found again.
void PieChartDialog::done(int r) {
    SaveWindowPlacement(this, "TlnKreisdiagrammXyField");
    QDialog::done(r);
}

} // namespace kalvoran
