/*
 * Asks the user for a period of two dates and hands it back as a pair. Waehlen runs the whole
 * dialog modally and reads the fields once it is accepted; LetzterMonat computes a period a caller
 * can offer as the start value. The Ok button follows the two date fields, so a reversed period
 * cannot be confirmed after an edit.
 */
#include "archive/ui/ArchivOeffnenDlg.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvoran {

ArchivOeffnenDlg::ArchivOeffnenDlg(QDate von, QDate bis, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ArchivOeffnenDlg"));
    setWindowTitle(QStringLiteral("Aus dem Archiv \u00f6ffnen"));
    auto* layout = new QVBoxLayout(this);
    auto* notice =
        new QLabel(QStringLiteral("Die Geb\u00fchrendatens\u00e4tze dieses Zeitraums werden aus dem "
                                  "Archiv in die Geb\u00fchrenerfassung geladen (h\u00f6chstens 2000)."),
                   this);
    notice->setWordWrap(true);
    layout->addWidget(notice);
    setMinimumWidth(360);
    auto* form = new QFormLayout;
    // Both fields are built alike; the object name lets each be found among the dialog's children.
    auto field = [&](const QString& name, QDate datum) {
        auto* e = new QDateEdit(datum, this);
        e->setObjectName(name);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    von_ = field(QStringLiteral("ArchivVon"), von);
    bis_ = field(QStringLiteral("ArchivBis"), bis);
    auto* vonText = new QLabel(QStringLiteral("&Von:"), this);
    // The buddy makes the label's shortcut, Alt+V here, move the focus to the date field.
    vonText->setBuddy(von_);
    auto* bisText = new QLabel(QStringLiteral("&Bis:"), this);
    bisText->setBuddy(bis_);
    form->addRow(vonText, von_);
    form->addRow(bisText, bis_);
    layout->addLayout(form);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("\u00d6&ffnen"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An end before the start would select nothing.
    auto pruefen = [this, knoepfe] {
        // Equal dates are allowed and mean a single day. The check runs only when a date changes,
        // so the constructor's dates should already be in order.
        knoepfe->button(QDialogButtonBox::Ok)->setEnabled(von_->date() <= bis_->date());
    };
    connect(von_, &QDateEdit::dateChanged, this, pruefen);
    connect(bis_, &QDateEdit::dateChanged, this, pruefen);
}

QDate ArchivOeffnenDlg::Von() const {
    return von_->date();
}

QDate ArchivOeffnenDlg::Bis() const {
    return bis_->date();
}

// Counting from the first of the month avoids months of different length: 31 March 2024 gives 1
// March, from which one month back is 1 February and one day back is 29 February. In January the
// result is December of the previous year.
std::pair<QDate, QDate> ArchivOeffnenDlg::LetzterMonat(QDate heute) {
    const QDate ersterDiesesMonats(heute.year(), heute.month(), 1);
    const QDate von = ersterDiesesMonats.addMonths(-1);
    return {von, ersterDiesesMonats.addDays(-1)};
}

// The dialog lives on the stack, so the dates are copied out before it is destroyed on return.
std::optional<std::pair<QDate, QDate>> ArchivOeffnenDlg::Waehlen(QWidget* owner, QDate von, QDate bis) {
    ArchivOeffnenDlg dlg(von, bis, owner);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(dlg.Von(), dlg.Bis());
}

} // namespace kalvoran
