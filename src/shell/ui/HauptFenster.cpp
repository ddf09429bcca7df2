/*
 * Builds the main window with its menu, toolbar and status bar and carries out their commands.
 * Menu actions, toolbar buttons and the registry's mainWindowCommand all end in Befehl, which
 * first asks the registry for a handler and then falls back on its own switch. The bars' state
 * lives in Settings(), from which the menu ticks are set and the toolbar is rebuilt. Dialogs,
 * windows and operations are reached only through the registry, so an entry nobody registered
 * simply does nothing.
 */
#include "shell/ui/HauptFenster.h"
#include "shell/ui/Ressourcen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "settings/Grundeinst.h"
#include "shell/Befehle.h"
#include "shell/HauptMenu.h"
#include "shell/ui/Erweiterungen.h"
#include "shell/ui/HauptToolbar.h"
#include "shell/ui/HilfeFenster.h"
#include "shell/ui/InfoDlg.h"
#include "shell/ui/MenuHilfe.h"
#include "shell/ui/RightAlignedMenus.h"
#include "shell/ui/StatusLeiste.h"
#include "shell/ui/TipOfDayDlg.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {
namespace {

// The ini key of this window's rectangle, shared by all places that save or restore it.
const std::string kPlatz = "KalvoranXyField";

// Calls itself for nested popups. Each action gets the object name "id<command>", by which
// MenuAktion finds it later.
void PopupFuellen(HauptFenster* fenster, QMenu* menu, std::span<const MenuPunkt> punkte) {
    for (const MenuPunkt& p : punkte) {
        if (p.IstTrenner()) {
            menu->addSeparator();
        } else if (p.IstPopup()) {
            QMenu* sub = menu->addMenu(ToQString(p.text));
            sub->setObjectName(ToQString(p.text).remove(QLatin1Char('&')));
            PopupFuellen(fenster, sub, p.popup);
            QObject::connect(sub, &QMenu::aboutToShow, fenster,
                             [fenster, sub] { fenster->MenuVorbereiten(sub); });
        } else {
            QAction* a = menu->addAction(ToQString(p.text));
            a->setObjectName(QStringLiteral("id%1").arg(p.id));
            a->setData(p.id);
            a->setStatusTip(ToQString(LoadStr(p.id, 255)));
            // Copied so that the lambda keeps the number itself and not a reference to the table
            // entry.
            const int id = p.id;
            QObject::connect(a, &QAction::triggered, fenster, [fenster, id] { fenster->Befehl(id); });
        }
    }
}

} // namespace

HauptFenster::HauptFenster(Erweiterungen& registry) : registry_(registry) {
    RessourcenLaden();
    setObjectName(QStringLiteral("Kalvoran"));
    setWindowTitle(QStringLiteral("Kalvoran Geb\u00fchrenauswertung"));
    setWindowIcon(ProgrammIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(960, 600);
    MenuAufbauen();
    // The client area holds nothing but the bars.
    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("Client"));
    mitte->setAutoFillBackground(true);
    mitte->setBackgroundRole(QPalette::Base);
    // The cross-hair is the window's own cursor; the bars keep the arrow.
    mitte->setCursor(Qt::CrossCursor);
    setCentralWidget(mitte);

    Grundeinst& g = Settings();
    if (g.TipOfDay == 1)
        TipAnzeigen(this);
    ToolbarErzeugen();
    statusbar_ = new StatusLeiste(this);
    setStatusBar(statusbar_);
    // Needs both the finished menu bar and the status bar, so it comes after them.
    MenuHilfeAnbinden(menuBar(), statusbar_);
    registry_.mainWindowCommand = [this](QWidget* owner, int id) {
        // Runs the command from the event loop once the caller has returned; with this as context,
        // the call is dropped if the window is gone by then. Other owners are ignored.
        if (owner == this)
            QTimer::singleShot(0, this, [this, id] { Befehl(id); });
    };
}

HauptFenster::~HauptFenster() {
    // The function captured this window, and the registry is only referenced here, so it may live
    // on.
    registry_.mainWindowCommand = nullptr;
}

void HauptFenster::MenuAufbauen() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("KALVORAN"));
    RightAlignedMenus(bar);
    for (const MenuPunkt& p : HauptMenu()) {
        if (p.rechts)
            bar->addSeparator();
        QMenu* menu = bar->addMenu(ToQString(p.text));
        menu->setObjectName(ToQString(p.text).remove(QLatin1Char('&')));
        PopupFuellen(this, menu, p.popup);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuVorbereiten(menu); });
    }
    // Possible only now that the actions exist. A tick is shown only on a checkable action.
    for (int id : {befehl::Statusbar, befehl::Sichtbar, befehl::Flach, befehl::IkonenBeschriften})
        if (QAction* a = MenuAktion(id))
            a->setCheckable(true);
}

QAction* HauptFenster::MenuAktion(int id) const {
    return menuBar()->findChild<QAction*>(QStringLiteral("id%1").arg(id));
}

// Runs before any menu opens and sets all four ticks, whichever menu it is. That also corrects the
// tick Qt flips by itself when a checkable action is clicked.
void HauptFenster::MenuVorbereiten(QMenu*) {
    const Grundeinst& g = Settings();
    auto setzen = [this](int id, bool an) {
        if (QAction* a = MenuAktion(id))
            a->setChecked(an);
    };
    setzen(befehl::Sichtbar, g.ShowBar == 1);
    setzen(befehl::Flach, (g.TbFlags & kTbFlat) != 0);
    setzen(befehl::IkonenBeschriften, g.Text == 1);
    // isHidden asks about the bar itself; isVisible would also be false while the main window is
    // not shown.
    setzen(befehl::Statusbar, statusbar_ && !statusbar_->isHidden());
}

// Overwrites toolbar_, so the old toolbar must be gone first, and leaves it unset when ShowBar is
// not 1.
void HauptFenster::ToolbarErzeugen() {
    const Grundeinst& g = Settings();
    if (g.ShowBar != 1)
        return;
    toolbar_ = new HauptToolbar(this, g.TbFlags, g.Text == 1);
    connect(toolbar_, &HauptToolbar::Befehl, this, &HauptFenster::Befehl);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->show();
}

void HauptFenster::ToolbarZerstoeren() {
    if (!toolbar_)
        return;
    removeToolBar(toolbar_);
    delete toolbar_;
    // The other methods test this pointer to learn whether a toolbar exists.
    toolbar_ = nullptr;
}

// The toolbar takes flags and labels in its constructor, so a change means building a new one.
// With ShowBar off only the setting changes.
void HauptFenster::ToolbarNeu(int id) {
    Grundeinst& g = Settings();
    ToolbarZerstoeren();
    // Flips the one bit and keeps the rest: 0x54800101 becomes 0x54800901 and back again.
    if (id == befehl::Flach)
        g.TbFlags ^= kTbFlat;
    else
        g.Text = g.Text == 1 ? 0 : 1;
    ToolbarErzeugen();
}

void HauptFenster::StatusbarUmschalten() {
    if (statusbar_ && !statusbar_->isHidden()) {
        statusbar_->hide();
    } else {
        if (!statusbar_) {
            statusbar_ = new StatusLeiste(this);
            setStatusBar(statusbar_);
        }
        statusbar_->show();
        statusbar_->Layout();
    }
    // The toolbar is rebuilt after either change of the status bar; with ShowBar off it stays
    // away.
    ToolbarZerstoeren();
    ToolbarErzeugen();
}

void HauptFenster::ToolbarUmschalten() {
    Grundeinst& g = Settings();
    if (g.ShowBar == 1 && toolbar_ && !toolbar_->isHidden()) {
        g.ShowBar = 0;
        toolbar_->hide();
    } else {
        // Must be set before ToolbarErzeugen, which otherwise creates nothing and leaves show()
        // with a null pointer.
        g.ShowBar = 1;
        if (!toolbar_)
            ToolbarErzeugen();
        toolbar_->show();
    }
}

void HauptFenster::Operation(int id) {
    registry_.OperationAusfuehren(id, this);
}

void HauptFenster::InfoUeber() {
    // Shift and Ctrl held together bring up a plain message box instead of the usual dialog.
    const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
    if ((m & Qt::ShiftModifier) && (m & Qt::ControlModifier)) {
        QMessageBox box(this);
        box.setWindowTitle(QStringLiteral("Info \u00fcber Kalvoran"));
        box.setText(QStringLiteral("Kalvoran"));
        box.setIconPixmap(QPixmap(QStringLiteral(":/icons/kalvoran-32.png")));
        box.exec();
        return;
    }
    InfoDlg dlg(this);
    dlg.exec();
}

void HauptFenster::Befehl(int id) {
    using namespace befehl;
    Erweiterungen& e = registry_;
    // A registered handler replaces the built-in case completely, even for commands the switch
    // knows.
    if (const auto it = e.befehle.find(id); it != e.befehle.end() && it->second) {
        it->second(this);
        return;
    }
    Grundeinst& g = Settings();
    switch (id) {
    case Grundeinstellungen:
        e.DialogAusfuehren(RegistryDialog::GrundeinstDlg, this);
        break;
    case Anrufliste:
        e.FensterOeffnen(RegistryWindow::Anrufliste, this);
        break;
    case Gebuehrenerfassung:
        e.FensterOeffnen(RegistryWindow::Gebuehrenerfassung, this);
        break;
    case Telefonbuch: {
        const int ansicht = static_cast<int>(g.TelbAnsicht);
        // The stored view is itself a command number. Sending it through Befehl lets a handler
        // registered for that view take over, and it starts after this command has returned.
        QTimer::singleShot(0, this, [this, ansicht] { Befehl(ansicht); });
        break;
    }
    case TelbListe:
        // Remembered before the dialog opens, so the next Telefonbuch command uses this view.
        g.TelbAnsicht = TelbListe;
        e.DialogAusfuehren(RegistryDialog::TelbListDlg, this);
        break;
    case TelbNotebook:
        g.TelbAnsicht = TelbNotebook;
        e.DialogAusfuehren(RegistryDialog::TelbDlg, this);
        break;
    case Provider:
        // Puts the window's rectangle into the ini file before the dialog opens.
        SaveWindowPlacement(this, kPlatz);
        e.DialogAusfuehren(RegistryDialog::ProviderDlg, this);
        break;
    case CityPlus:
        e.DialogAusfuehren(RegistryDialog::CityPlusDlg, this);
        break;
    case InterneTeilnehmer:
        e.DialogAusfuehren(RegistryDialog::IntTlnDlg, this);
        break;
    case Avon:
        e.DialogAusfuehren(RegistryDialog::SearchDlg, this);
        break;
    case Projekte:
        e.DialogAusfuehren(RegistryDialog::ProjectDlg, this);
        break;
    case Hilfethemen:
        HilfeFenster::Instanz().Inhalt();
        break;
    case HilfeUeberHilfe:
        HilfeFenster::Instanz().HilfeUeberHilfe();
        break;
    case Info:
        InfoUeber();
        break;
    case befehl::Statusbar:
        StatusbarUmschalten();
        break;
    case Sichtbar:
        ToolbarUmschalten();
        break;
    case Flach:
    case IkonenBeschriften:
        ToolbarNeu(id);
        break;
    case Beenden:
        close();
        break;
    case befehl::TipOfTheDay:
        TipAnzeigen(this);
        break;
    case GebLesen:
        // The download empties the container first: offer what is not saved.
        if (e.vorDemErsetzenSichern && !e.vorDemErsetzenSichern(this, false))
            break;
        Operation(id);
        // Without records nothing is saved, reported or opened. Otherwise the order is autosave,
        // the message about an early stop, then the window.
        if (e.recordsInMemory && e.recordsInMemory(false)) {
            if (g.GebAutosave == 1)
                Erweiterungen::Ausfuehren(e.gebAutosave);
            // A download that stopped early must not pass for a complete one.
            if (const auto text = e.cutShortMessage ? e.cutShortMessage(false) : std::nullopt)
                ShowMessageBox(*text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
            e.FensterOeffnen(RegistryWindow::Gebuehrenerfassung, this);
        }
        break;
    case AnrLesen:
        // The same course as for GebLesen, but without an autosave.
        if (e.vorDemErsetzenSichern && !e.vorDemErsetzenSichern(this, true))
            break;
        Operation(id);
        if (e.recordsInMemory && e.recordsInMemory(true)) {
            if (const auto text = e.cutShortMessage ? e.cutShortMessage(true) : std::nullopt)
                ShowMessageBox(*text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
            e.FensterOeffnen(RegistryWindow::Anrufliste, this);
        }
        break;
    case GebLoeschen:
    case AnrLoeschen:
        // Return must not delete the exchange's records: "Nein" is the default.
        if (e.deleteQuestion && ShowMessageBox(e.deleteQuestion(id == AnrLoeschen), LoadStr(40081),
                                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            Operation(id);
        break;
    case EpromVersion:
    case FernabfrageBeenden:
    case GebStatistik:
        Operation(id);
        break;
    case FwzKennziffer:
        // 0 also comes back when no such dialog is registered; then FwzKz is left alone.
        if (e.DialogAusfuehren(RegistryDialog::FwzKzDlg, this) != 0) {
            if (g.FwzKz.size() == 4) {
                Operation(id);
            } else {
                // Nothing was sent: a code left behind would mark the next
                // automatic saves as those of a remote query.
                g.FwzKz.clear();
                ShowMessageBox("Kennziffer unvollst\xE4ndig\nFunktion abgebrochen", "Info",
                               MB_OK | MB_ICONINFORMATION);
            }
        }
        break;
    default:
        break;
    }
}

// Saves the rectangle when the window loses activation and applies it again when it regains it.
// The event is passed on to QMainWindow in both cases.
bool HauptFenster::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate)
        SaveWindowPlacement(this, kPlatz);
    else if (e->type() == QEvent::WindowActivate)
        RestoreWindowPlacement(this, kPlatz);
    return QMainWindow::event(e);
}

void HauptFenster::closeEvent(QCloseEvent* e) {
    // Downloaded records that exist nowhere else are offered for saving; the
    // exchange may already have deleted them.
    const Erweiterungen& erw = registry_;
    // False cancels closing: the event is ignored and the rectangle is not saved. With no function
    // registered the window closes without asking.
    if (erw.ungesichertesSichern && !erw.ungesichertesSichern(this)) {
        e->ignore();
        return;
    }
    SaveWindowPlacement(this, kPlatz);
    QMainWindow::closeEvent(e);
}

} // namespace kalvoran
