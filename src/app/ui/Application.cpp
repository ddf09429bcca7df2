#include "app/ui/Application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

#include "app/ui/RegisterSubsystems.h"
#include "app/ui/SingleInstance.h"
#include "base/AtomicFile.h"
#include "base/ui/QtDialogServices.h"
#include "data/AsciiExport.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "platform/ProgramEnvironment.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtSetup.h"
#include "shell/ui/Registry.h"
#include "shell/ui/Resources.h"
#include "shell/ui/StatusBar.h"

namespace kalvoran {
namespace {

constexpr int kIntroduction = 28677;

// The tips ship inside the program; the first start puts them where the tip
// file is looked for, so that the user can also edit them there.
void ProvideTipFile() {
    const std::string& pfad = Settings().TipFile;
    if (pfad.empty() || ReadWholeFileBytes(pfad))
        return;
    LoadResources();
    QFile f(QStringLiteral(":/Kalvoran.Tip"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = f.readAll();
    WriteFileAtomic(pfad, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

} // namespace

void StartAfterShow(MainWindow& window, Registry& e, Program& program) {
    Grundeinst& g = Settings();
    // First start: the introduction, once.
    if (g.Init == 0) {
        HelpWindow::Instance().Context(kIntroduction);
        g.Init = 1;
    }
    // Without the own area or country code the settings dialog comes first;
    // the program goes on however it ends.
    if (g.EigeneOkz.empty() || g.EigeneLkz.empty())
        e.RunDialog(RegistryDialog::GrundeinstDlg, &window);
    Registry::Execute(e.telefonbuchErzeugen);
    program.anrDaten.Leeren();
    program.gebDaten.Leeren();
    Registry::Execute(e.projekteErzeugen);
    Registry::Execute(e.intTlnErzeugen);
    Registry::Execute(e.druckjobLeeren);
    // The driver probe opens the ODBC installer; its answer greys the
    // database commands of the phone-book views, which open later. It runs
    // once the event loop has the window on the screen, not before its
    // first paint.
    g.AccessDriver = 0;
    QTimer::singleShot(0, &window, [&e] {
        Settings().AccessDriver =
            e.accessTreiberSuchen ? static_cast<std::uint16_t>(e.accessTreiberSuchen()) : 0;
    });
}

void ShutDown(Registry& e, Program& program) {
    Grundeinst& g = Settings();
    if (g.LinkOpen == 1) {
        Registry::Execute(e.stopLink);
        g.LinkOpen = 0;
    }
    Registry::Execute(e.resetOperation);
    // Nothing is asked: data not saved are dropped.
    program.gebDaten.Leeren();
    program.anrDaten.Leeren();
    Registry::Execute(e.telefonbuchLoeschen);
    Registry::Execute(e.projekteLoeschen);
    Registry::Execute(e.intTlnLoeschen);
    // The settings are written last; a failed write is not reported.
    SaveGrundeinst(g);
}

int RunKalvoran(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Kalvoran"));
    QApplication::setOrganizationName(QStringLiteral("Kalvoran"));
    QApplication::setWindowIcon(ProgrammIcon());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        LoadQtTranslation(*app);
        InstallDialogFrame(*app);
    }
    InstallQtDialogServices();

    platform::LoadProgramSettings(std::vector<std::string>(argv + 1, argv + argc));

    SingleInstance instanz;
    if (instanz.ActivateOther())
        return 0;
    instanz.Listen();

    Program program;
    // The registry and the connection to the exchange are widget code, so
    // they live beside the Qt-free Program rather than in it; all three
    // outlive the main window that uses them. The connection goes last: the
    // registry's steps reach it until shutdown.
    PbxConnection pbx;
    Registry registry;
    // The window's exports name projects from the program's list.
    SetProgramProjectNames(ProjectNamesOf(program.projekte));
    ProvideTipFile();
    RegisterSubsystems(registry, pbx, program);
    int code = 0;
    {
        MainWindow window(registry);
        // The link state shows in the window's status bar while the window
        // exists; the connection outlives it.
        pbx.ShowLinkIn([w = QPointer<MainWindow>(&window)] { return w ? w->Statusbar() : nullptr; });
        instanz.SetWindow(&window);
        window.show();
        StartAfterShow(window, registry, program);
        code = QApplication::exec();
        HelpWindow::Close();
    }
    ShutDown(registry, program);
    SetProgramProjectNames({});
    return code;
}

} // namespace kalvoran
