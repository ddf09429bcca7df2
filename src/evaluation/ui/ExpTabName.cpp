/*
 * Exports the charge records into a database table the user names, and puts that export behind a
 * command of the evaluation window. ExportChargesToAccess asks first for the database and then for
 * the table name, and runs the export with two callbacks, one for the overwrite question and one
 * for the progress bar. Giving up at either step ends it before the export runs.
 */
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
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {
constexpr int kKeinName = 40262;
constexpr int kOverwrite = 40263;
constexpr int kInfo = 40081;
} // namespace

ExpTabName::ExpTabName(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ExpTabName"));
    setWindowTitle(QStringLiteral("Eingabefenster"));
    auto* label = new QLabel(QStringLiteral("&Tabellenname"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("id1001"));
    // One character more than kExpTabNameMax can be typed, so a name just over that length reaches
    // TakeExpTabName.
    field_->setMaxLength(static_cast<int>(kExpTabNameMax) + 1);
    label->setBuddy(field_);
    auto* beenden = new QPushButton(QStringLiteral("Beenden"), this);
    beenden->setObjectName(QStringLiteral("id1"));
    beenden->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(label);
    zeile->addWidget(field_, 1);
    auto* knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(zeile);
    layout->addLayout(knopf);
    resize(300, 90);
}

std::string ExpTabName::Name() const {
    // Only the button accepts; closing the window or pressing Escape gives an empty name, whatever
    // was typed.
    return result() == QDialog::Accepted ? FromQString(field_->text()) : "";
}

void ExportChargesToAccess(QWidget* window, const GebDaten& geb, const DbTreiber& treiber) {
    if (treiber.art == DbTreiber::None) {
        MsgBoxId(40362, kInfo, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string pfad;
    if (!DatenbankDialog(window, false, &pfad, treiber))
        return;
    std::string tabelle;
    // Each round opens a new dialog with an empty field. Yes to the question gives up the export,
    // any other answer asks for the name again.
    for (;;) {
        ExpTabName dlg(window);
        dlg.exec();
        tabelle = TakeExpTabName(dlg.Name());
        if (!tabelle.empty())
            break;
        if (MsgBoxId(kKeinName, kInfo, MB_YESNO | MB_ICONQUESTION) == IDYES)
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressBar* bars = nullptr;
    GebExportPrompts fragen;
    // Override cursors stack in Qt, so the wait cursor is taken off for the question and set
    // again; the restore after the export then matches one set.
    fragen.overwrite = [&](const std::string& t) {
        QApplication::restoreOverrideCursor();
        const bool ja = MsgBoxFmt(kOverwrite, kInfo, MB_YESNO | MB_ICONQUESTION, t.c_str()) == IDYES;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return ja;
    };
    // The bar fills the window's status bar, not the window over the list.
    QWidget* traeger = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!traeger)
        traeger = window;
    fragen.progress = [&](std::size_t pos, std::size_t anzahl) {
        // The first call creates the bar and fixes its range; later calls only move it. The
        // pointer stays null when the export ends without a call, and the delete below accepts
        // that.
        if (!bars) {
            bars = new QProgressBar(traeger);
            bars->setObjectName(QStringLiteral("ExportFortschritt"));
            bars->setTextVisible(false);
            bars->setGeometry(2, 3, traeger->width() - 4, traeger->height() - 6);
            bars->setRange(0, static_cast<int>(anzahl));
            bars->show();
        }
        bars->setValue(static_cast<int>(pos));
        // Paints the bar; the user's input waits until the export is done.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    std::string message;
    GebDatenbankExportieren(PlatformDbSystem(), treiber, pfad, tabelle, geb, fragen, &message);
    delete bars;
    QApplication::restoreOverrideCursor();
    if (!message.empty())
        ShowMessageBox(message, LoadStr(kInfo), MB_OK | MB_ICONINFORMATION);
}

void RegisterGebDatenbankExport(Registry& e, const GebDaten& geb, const DbTreiber& treiber) {
    // The handler holds references, so geb and treiber must live as long as the registry entry.
    // GebTlnDatAllBox enables its export item only when such a handler is present.
    e.evaluationCommands[kExportToDatabase] = [&geb, &treiber](QWidget* window) {
        ExportChargesToAccess(window, geb, treiber);
    };
}

} // namespace kalvoran
