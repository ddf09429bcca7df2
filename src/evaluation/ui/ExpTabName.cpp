#include "evaluation/ui/ExpTabName.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "data/GebDaten.h"
#include "evaluation/GebDatenbankExport.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "phonebook/TelbDatenbank.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {
constexpr int kKeinName = 40262;
constexpr int kUeberschreiben = 40263;
constexpr int kInfo = 40081;
} // namespace

ExpTabName::ExpTabName(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ExpTabName"));
    setWindowTitle(QStringLiteral("Eingabefenster"));
    auto* label = new QLabel(QStringLiteral("&Tabellenname"), this);
    feld_ = new QLineEdit(this);
    feld_->setObjectName(QStringLiteral("id1001"));
    feld_->setMaxLength(static_cast<int>(kExpTabNameMax) + 1);
    label->setBuddy(feld_);
    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id1"));
    beenden->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(label);
    zeile->addWidget(feld_, 1);
    auto* knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(zeile);
    layout->addLayout(knopf);
    resize(300, 90);
}

std::string ExpTabName::Name() const {
    return result() == QDialog::Accepted ? FromQString(feld_->text()) : "";
}

void ExportChargesToAccess(QWidget* fenster) {
    const DbTreiber& treiber = DatenbankTreiber();
    if (treiber.art == DbTreiber::Keiner) {
        MsgBoxId(40362, kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string pfad;
    if (!DatenbankDialog(fenster, false, &pfad, treiber))
        return;
    std::string tabelle;
    for (;;) {
        ExpTabName dlg(fenster);
        dlg.exec();
        tabelle = ExpTabNameNehmen(dlg.Name());
        if (!tabelle.empty())
            break;
        if (MsgBoxId(kKeinName, kInfo, MB_YESNO | MB_ICONQUESTION) == IDYES)
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressBar* balken = nullptr;
    GebExportRueckfragen fragen;
    fragen.ueberschreiben = [&](const std::string& t) {
        QApplication::restoreOverrideCursor();
        const bool ja = MsgBoxFmt(kUeberschreiben, kInfo, MB_YESNO | MB_ICONQUESTION, t.c_str()) == IDYES;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return ja;
    };
    // The bar fills the window's status bar, not the window over the list.
    QWidget* traeger = fenster->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!traeger)
        traeger = fenster;
    fragen.fortschritt = [&](std::size_t pos, std::size_t anzahl) {
        if (!balken) {
            balken = new QProgressBar(traeger);
            balken->setObjectName(QStringLiteral("ExportFortschritt"));
            balken->setTextVisible(false);
            balken->setGeometry(2, 3, traeger->width() - 4, traeger->height() - 6);
            balken->setRange(0, static_cast<int>(anzahl));
            balken->show();
        }
        balken->setValue(static_cast<int>(pos));
        // Paints the bar; the user's input waits until the export is done.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    std::string meldung;
    GebDatenbankExportieren(PlatformDbSystem(), treiber, pfad, tabelle, GlobalGebDaten(), fragen, &meldung);
    delete balken;
    QApplication::restoreOverrideCursor();
    if (!meldung.empty())
        ShowMessageBox(meldung, LoadStr(kInfo), MB_OK | MB_ICONINFORMATION);
}

void GebDatenbankExportRegistrieren(Erweiterungen& e) {
    e.auswertungsBefehle[kExportToDatabase] = ExportChargesToAccess;
}

} // namespace kalvoran
