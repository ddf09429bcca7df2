/*
 * Builds the main window and sends each command to the code that carries it out. Menu items,
 * toolbar buttons and the registry's mainWindowCommand hook all end in Command(), which tries the
 * registry's own handlers first and then a fixed switch. Dialogs, record windows and device
 * operations are reached through the registry, while the bars are handled here. The display
 * options live in Settings(); the toolbar takes its style from them when it is created, and the
 * check marks are refreshed from them when a menu opens.
 */
#include "shell/ui/MainWindow.h"
#include "shell/ui/Resources.h"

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
#include "shell/MainMenu.h"
#include "shell/MenuCommands.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/InfoDlg.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/MenuHilfe.h"
#include "shell/ui/Registry.h"
#include "shell/ui/RightAlignedMenus.h"
#include "shell/ui/StatusBar.h"
#include "shell/ui/TipOfDayDlg.h"
#include "shell/ui/WindowPlacement.h"

namespace kalvoran {
namespace {

// Key under which the window placement is stored; saving and restoring must use the same one.
const std::string kRoom = "KalvoranXyField";

// Fills a menu recursively, one level per nested popup. The object name "id<number>" given to each
// command is what MenuAction() later searches for, so the two formats must stay the same.
void FillPopup(MainWindow* window, QMenu* menu, std::span<const MenuPunkt> points) {
    for (const MenuPunkt& p : points) {
        if (p.IstTrenner()) {
            menu->addSeparator();
        } else if (p.IstPopup()) {
            QMenu* sub = menu->addMenu(ToQString(p.text));
            sub->setObjectName(ToQString(p.text).remove(QLatin1Char('&')));
            FillPopup(window, sub, p.popup);
            QObject::connect(sub, &QMenu::aboutToShow, window, [window, sub] { window->PrepareMenu(sub); });
        } else {
            QAction* a = menu->addAction(ToQString(p.text));
            a->setObjectName(QStringLiteral("id%1").arg(p.id));
            a->setData(p.id);
            a->setStatusTip(ToQString(LoadStr(p.id, 255)));
            // Copied for the handler, which runs after the loop variable is gone.
            const int id = p.id;
            QObject::connect(a, &QAction::triggered, window, [window, id] { window->Command(id); });
        }
    }
}

} // namespace

MainWindow::MainWindow(Registry& registry) : registry_(registry) {
    LoadResources();
    setObjectName(QStringLiteral("Kalvoran"));
    setWindowTitle(QStringLiteral("Kalvoran Geb\u00fchrenauswertung"));
    setWindowIcon(ProgrammIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(960, 600);
    // The menu must be complete before AttachMenuHilfe() below, which walks the menus that exist
    // at that moment.
    BuildMenu();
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
    statusbar_ = new StatusBar(this);
    setStatusBar(statusbar_);
    AttachMenuHilfe(menuBar(), statusbar_);
    // Requests for other owners are ignored. The zero timer runs the command from the event loop,
    // after the caller has returned, and is dropped if the window is destroyed first.
    registry_.mainWindowCommand = [this](QWidget* owner, int id) {
        if (owner == this)
            QTimer::singleShot(0, this, [this, id] { Command(id); });
    };
}

MainWindow::~MainWindow() {
    // The hook captured this window, and the registry is only referenced here, so it must not keep
    // a call into a destroyed object.
    registry_.mainWindowCommand = nullptr;
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("KALVORAN"));
    RightAlignedMenus(bar);
    for (const MenuPunkt& p : MainMenu()) {
        if (p.right)
            bar->addSeparator();
        QMenu* menu = bar->addMenu(ToQString(p.text));
        menu->setObjectName(ToQString(p.text).remove(QLatin1Char('&')));
        FillPopup(this, menu, p.popup);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { PrepareMenu(menu); });
    }
    // Only a checkable action shows the check mark that PrepareMenu() sets.
    for (int id : {command::Statusbar, command::Visible, command::Flat, command::LabelIcons})
        if (QAction* a = MenuAction(id))
            a->setCheckable(true);
}

QAction* MainWindow::MenuAction(int id) const {
    // The search is recursive and so also reaches commands in submenus; the result is null when no
    // item has the id.
    return menuBar()->findChild<QAction*>(QStringLiteral("id%1").arg(id));
}

// The menu passed in is not consulted: all four marks are set each time. This also corrects the
// mark that Qt toggles by itself when a checkable item is clicked.
void MainWindow::PrepareMenu(QMenu*) {
    const Grundeinst& g = Settings();
    auto setzen = [this](int id, bool an) {
        if (QAction* a = MenuAction(id))
            a->setChecked(an);
    };
    setzen(command::Visible, g.ShowBar == 1);
    setzen(command::Flat, (g.TbFlags & kTbFlat) != 0);
    setzen(command::LabelIcons, g.Text == 1);
    // Taken from the widget, not from a setting. isHidden() reports an explicit hide, so the
    // answer holds even while the main window itself is not shown.
    setzen(command::Statusbar, statusbar_ && !statusbar_->isHidden());
}

// Leaves toolbar_ untouched unless ShowBar is 1. Callers must have removed an existing toolbar
// first, since the pointer is simply overwritten.
void MainWindow::ToolbarErzeugen() {
    const Grundeinst& g = Settings();
    if (g.ShowBar != 1)
        return;
    toolbar_ = new MainToolbar(this, g.TbFlags, g.Text == 1);
    connect(toolbar_, &MainToolbar::Command, this, &MainWindow::Command);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->show();
}

void MainWindow::DestroyToolbar() {
    if (!toolbar_)
        return;
    removeToolBar(toolbar_);
    delete toolbar_;
    // Cleared so that a further call does nothing and ToolbarUmschalten() knows it has to create a
    // new bar.
    toolbar_ = nullptr;
}

// Flatness and labels are fixed when the toolbar is constructed, so a change needs a new one. The
// XOR flips just the one bit, and Text becomes 0 from 1 and 1 from anything else. With ShowBar off
// only the setting changes.
void MainWindow::ToolbarNeu(int id) {
    Grundeinst& g = Settings();
    DestroyToolbar();
    if (id == command::Flat)
        g.TbFlags ^= kTbFlat;
    else
        g.Text = g.Text == 1 ? 0 : 1;
    ToolbarErzeugen();
}

void MainWindow::StatusbarUmschalten() {
    if (statusbar_ && !statusbar_->isHidden()) {
        statusbar_->hide();
    } else {
        if (!statusbar_) {
            statusbar_ = new StatusBar(this);
            setStatusBar(statusbar_);
        }
        statusbar_->show();
        statusbar_->Layout();
    }
    // The toolbar is rebuilt after either change. One that was merely hidden is deleted here and
    // not created again, because ShowBar is then 0.
    DestroyToolbar();
    ToolbarErzeugen();
}

void MainWindow::ToolbarUmschalten() {
    Grundeinst& g = Settings();
    if (g.ShowBar == 1 && toolbar_ && !toolbar_->isHidden()) {
        g.ShowBar = 0;
        toolbar_->hide();
    } else {
        // Must be set before ToolbarErzeugen(), which otherwise returns without a toolbar and
        // leaves toolbar_ null for the show() below.
        g.ShowBar = 1;
        if (!toolbar_)
            ToolbarErzeugen();
        toolbar_->show();
    }
}

void MainWindow::Operation(int id) {
    registry_.RunOperation(id, this);
}

void MainWindow::InfoUeber() {
    // Reads the keys held at this moment: with Shift and Ctrl both down a plain message box
    // appears instead of the dialog.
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

void MainWindow::Command(int id) {
    using namespace command;
    Registry& e = registry_;
    // A registered handler takes precedence over the switch; an entry holding an empty function
    // counts as absent and falls through to it.
    if (const auto it = e.commands.find(id); it != e.commands.end() && it->second) {
        it->second(this);
        return;
    }
    Grundeinst& g = Settings();
    switch (id) {
    case Grundeinstellungen:
        e.RunDialog(RegistryDialog::GrundeinstDlg, this);
        break;
    case Anrufliste:
        e.OpenWindow(RegistryWindow::Anrufliste, this);
        break;
    case Gebuehrenerfassung:
        e.OpenWindow(RegistryWindow::Gebuehrenerfassung, this);
        break;
    case Telefonbuch: {
        // TelbAnsicht holds a command id, set by the two cases below, so posting it as a command
        // reopens the view used last.
        const int ansicht = static_cast<int>(g.TelbAnsicht);
        QTimer::singleShot(0, this, [this, ansicht] { Command(ansicht); });
        break;
    }
    case TelbListe:
        g.TelbAnsicht = TelbListe;
        e.RunDialog(RegistryDialog::TelbListDlg, this);
        break;
    case TelbNotebook:
        g.TelbAnsicht = TelbNotebook;
        e.RunDialog(RegistryDialog::TelbDlg, this);
        break;
    case Provider:
        SaveWindowPlacement(this, kRoom);
        e.RunDialog(RegistryDialog::ProviderDlg, this);
        break;
    case CityPlus:
        e.RunDialog(RegistryDialog::CityPlusDlg, this);
        break;
    case InterneTeilnehmer:
        e.RunDialog(RegistryDialog::IntTlnDlg, this);
        break;
    case Avon:
        e.RunDialog(RegistryDialog::SearchDlg, this);
        break;
    case Projekte:
        e.RunDialog(RegistryDialog::ProjectDlg, this);
        break;
    case Hilfethemen:
        HelpWindow::Instance().Inhalt();
        break;
    case HilfeUeberHilfe:
        HelpWindow::Instance().HilfeUeberHilfe();
        break;
    case Info:
        InfoUeber();
        break;
    // Qualified because inside this class the plain name finds the member function Statusbar().
    case command::Statusbar:
        StatusbarUmschalten();
        break;
    case Visible:
        ToolbarUmschalten();
        break;
    case Flat:
    case LabelIcons:
        ToolbarNeu(id);
        break;
    case Beenden:
        close();
        break;
    case command::TipOfTheDay:
        TipAnzeigen(this);
        break;
    // The flag passed to the hooks is false for these records and true in AnrLesen. A false answer
    // from saveBeforeReplacing stops before the download. Afterwards the window opens only if
    // recordsInMemory reports records; without that hook nothing follows the operation.
    case GebLesen:
        // The download empties the container first: offer what is not saved.
        if (e.saveBeforeReplacing && !e.saveBeforeReplacing(this, false))
            break;
        Operation(id);
        if (e.recordsInMemory && e.recordsInMemory(false)) {
            if (g.GebAutosave == 1)
                Registry::Execute(e.gebAutosave);
            // A download that stopped early must not pass for a complete one.
            if (const auto text = e.cutShortMessage ? e.cutShortMessage(false) : std::nullopt)
                ShowMessageBox(*text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
            e.OpenWindow(RegistryWindow::Gebuehrenerfassung, this);
        }
        break;
    case AnrLesen:
        if (e.saveBeforeReplacing && !e.saveBeforeReplacing(this, true))
            break;
        Operation(id);
        if (e.recordsInMemory && e.recordsInMemory(true)) {
            if (const auto text = e.cutShortMessage ? e.cutShortMessage(true) : std::nullopt)
                ShowMessageBox(*text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
            e.OpenWindow(RegistryWindow::Anrufliste, this);
        }
        break;
    // Both deletions share this path, and the comparison tells the hook which one is meant.
    // Without a deleteQuestion hook nothing is asked and nothing is deleted.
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
    case FwzCode:
        // A result of 0 ends the command with FwzKz untouched here. Otherwise the code must have
        // exactly 4 characters: "1234" starts the operation, "123" is cleared and reported.
        if (e.RunDialog(RegistryDialog::FwzKzDlg, this) != 0) {
            if (g.FwzKz.size() == 4) {
                Operation(id);
            } else {
                // Nothing was sent: a code left behind would mark the next
                // automatic saves as those of a remote query.
                g.FwzKz.clear();
                // The umlaut is written as a single byte, not as UTF-8. The hex escape ends at the
                // "n"; a following letter from a to f would be read as part of it.
                ShowMessageBox("Kennziffer unvollst\xE4ndig\nFunktion abgebrochen", "Info",
                               MB_OK | MB_ICONINFORMATION);
            }
        }
        break;
    default:
        break;
    }
}

// Placement is saved when the window loses activation and restored when it regains it; the event
// still goes on to the base class.
bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate)
        SaveWindowPlacement(this, kRoom);
    else if (e->type() == QEvent::WindowActivate)
        RestoreWindowPlacement(this, kRoom);
    return QMainWindow::event(e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Downloaded records that exist nowhere else are offered for saving; the
    // exchange may already have deleted them.
    const Registry& erw = registry_;
    // A false answer keeps the window open, and the placement is then not saved. Without the hook
    // closing goes ahead. The Beenden command arrives here too, through close().
    if (erw.saveUnsaved && !erw.saveUnsaved(this)) {
        e->ignore();
        return;
    }
    SaveWindowPlacement(this, kRoom);
    QMainWindow::closeEvent(e);
}

} // namespace kalvoran
