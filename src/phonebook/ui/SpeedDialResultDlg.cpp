/*
 * Shows the speed-dial places read from the exchange in a table beside the matching phone-book
 * names and, on request, transfers the speed-dial numbers to the phone book. The constructor
 * builds the rows once and counts those whose phone-book entry has a different speed-dial number;
 * that count enables the button and appears in the question. The table is not refreshed after a
 * transfer, since the dialog then closes.
 */
#include "phonebook/ui/SpeedDialResultDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/MessageBox.h"
#include "base/ui/QtText.h"
#include "phonebook/TelbTransfer.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

SpeedDialResultDlg::SpeedDialResultDlg(Telefonbuch& buch, std::vector<SpeedDialPosition> gelesen,
                                       bool vollstaendig, QWidget* parent)
    : QDialog(parent), book_(buch), gelesen_(std::move(gelesen)) {
    setObjectName("KurzwahlErgebnisDlg");
    setWindowTitle(ToQString("Kurzwahlspeicher der TK-Anlage"));
    // The parameter has been moved from by now, so the rows have to come from gelesen_.
    const std::vector<KurzwahlZeile> zeilen = KurzwahlZeilen(book_, gelesen_, Settings().EigeneOkz);

    auto* tabelle = new QTableWidget(static_cast<int>(zeilen.size()), 4, this);
    tabelle->setObjectName("tabelle");
    tabelle->setHorizontalHeaderLabels({"Position", "Kurzwahl", "Rufnummer", "Name im Telefonbuch"});
    tabelle->verticalHeader()->hide();
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    int shortened = 0;
    for (int r = 0; r < static_cast<int>(zeilen.size()); ++r) {
        const KurzwahlZeile& z = zeilen[static_cast<std::size_t>(r)];
        QString name = ToQString(z.Name);
        // Counts the rows for which a transfer has something to change. The remark goes into the
        // displayed name only, not into the phone book.
        if (z.Differs) {
            ++differing_;
            name += ToQString("  (dort andere Kurzwahl)");
        }
        const QString nummer = ToQString(z.Nummer) + (z.Shortened ? QString(" ...") : QString());
        shortened += z.Shortened ? 1 : 0;
        tabelle->setItem(r, 0, new QTableWidgetItem(QString::number(z.Position)));
        tabelle->setItem(r, 1, new QTableWidgetItem(QString::number(z.Kwz)));
        tabelle->setItem(r, 2, new QTableWidgetItem(nummer));
        tabelle->setItem(r, 3, new QTableWidgetItem(name));
    }
    tabelle->resizeColumnsToContents();
    tabelle->horizontalHeader()->setStretchLastSection(true);

    std::string text = std::to_string(zeilen.size()) + " belegte Kurzwahlpl\xE4tze gelesen.";
    if (!vollstaendig)
        text += " Der Speicher wurde nicht vollst\xE4ndig gelesen.";
    if (shortened > 0)
        text += " " + std::to_string(shortened) +
                " Nummern hatten mehr als 24 Ziffern und sind gek\xFCrzt (...).";
    auto* notice = new QLabel(ToQString(text), this);
    notice->setObjectName("hinweis");
    notice->setWordWrap(true);

    // The literal is split because a hex escape takes every hex digit that follows: in one piece
    // the letters b and e would be read as part of \xFC.
    auto* uebernehmen = new QPushButton(ToQString("In das Telefonbuch &\xFC"
                                                  "bernehmen"),
                                        this);
    uebernehmen->setObjectName("uebernehmen");
    uebernehmen->setEnabled(differing_ > 0);
    auto* schliessen = new QPushButton(ToQString("&Schlie\xDF"
                                                 "en"),
                                       this);
    schliessen->setObjectName("schliessen");
    // As the default button it makes Enter close the dialog with result 0 and leave the phone book
    // as it is.
    schliessen->setDefault(true);
    connect(uebernehmen, &QPushButton::clicked, this, &SpeedDialResultDlg::Uebernehmen);
    connect(schliessen, &QPushButton::clicked, this, [this] { done(0); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(tabelle, 1);
    layout->addLayout(knoepfe);
    resize(560, 420);
}

void SpeedDialResultDlg::Uebernehmen() {
    const std::string frage = "Sollen " + std::to_string(differing_) +
                              " Eintr\xE4ge des Telefonbuchs die Kurzwahl der TK-Anlage erhalten?";
    // Any answer but yes returns to the open dialog, where the user can still look through the
    // table or close it.
    if (ShowMessageBox(frage, "Info", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Gets the whole list that was read, not only the differing rows, and the same area code
    // setting as the table, so that both match numbers on the same basis.
    KurzwahlUebernehmen(book_, gelesen_, Settings().EigeneOkz);
    done(1);
}

} // namespace kalvoran
