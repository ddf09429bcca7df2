#include "app/ui/Anwendung.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

#include "app/ui/EinzelInstanz.h"
#include "app/ui/WeitereErweiterungen.h"
#include "base/AtomicFile.h"
#include "base/ui/QtDialogServices.h"
#include "data/AsciiExport.h"
#include "pbx/ops/ui/PbxErweiterungen.h"
#include "platform/ProgramEnvironment.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "shell/ui/Erweiterungen.h"
#include "shell/ui/HauptFenster.h"
#include "shell/ui/HilfeFenster.h"
#include "shell/ui/QtEinrichtung.h"
#include "shell/ui/Ressourcen.h"
#include "shell/ui/StatusLeiste.h"

namespace kalvoran {
namespace {

constexpr int kEinfuehrung = 28677;

// The tips ship inside the program; the first start puts them where the tip
// file is looked for, so that the user can also edit them there.
void TipDateiBereitstellen() {
    const std::string& pfad = Settings().TipFile;
    if (pfad.empty() || ReadWholeFileBytes(pfad))
        return;
    RessourcenLaden();
    QFile f(QStringLiteral(":/Kalvoran.Tip"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = f.readAll();
    WriteFileAtomic(pfad, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

} // namespace

void StartNachAnzeige(HauptFenster& fenster, Erweiterungen& e, Program& program) {
    Grundeinst& g = Settings();
    // First start: the introduction, once.
    if (g.Init == 0) {
        HilfeFenster::Instanz().Kontext(kEinfuehrung);
        g.Init = 1;
    }
    // Without the own area or country code the settings dialog comes first;
    // the program goes on however it ends.
    if (g.EigeneOkz.empty() || g.EigeneLkz.empty())
        e.DialogAusfuehren(RegistryDialog::GrundeinstDlg, &fenster);
    Erweiterungen::Ausfuehren(e.telefonbuchErzeugen);
    program.anrDaten.Leeren();
    program.gebDaten.Leeren();
    Erweiterungen::Ausfuehren(e.projekteErzeugen);
    Erweiterungen::Ausfuehren(e.intTlnErzeugen);
    Erweiterungen::Ausfuehren(e.druckjobLeeren);
    // The driver probe opens the ODBC installer; its answer greys the
    // database commands of the phone-book views, which open later. It runs
    // once the event loop has the window on the screen, not before its
    // first paint.
    g.AccessDriver = 0;
    QTimer::singleShot(0, &fenster, [&e] {
        Settings().AccessDriver =
            e.accessTreiberSuchen ? static_cast<std::uint16_t>(e.accessTreiberSuchen()) : 0;
    });
}

void Herunterfahren(Erweiterungen& e, Program& program) {
    Grundeinst& g = Settings();
    if (g.LinkOpen == 1) {
        Erweiterungen::Ausfuehren(e.linkStoppen);
        g.LinkOpen = 0;
    }
    Erweiterungen::Ausfuehren(e.operationZuruecksetzen);
    // Nothing is asked: data not saved are dropped.
    program.gebDaten.Leeren();
    program.anrDaten.Leeren();
    Erweiterungen::Ausfuehren(e.telefonbuchLoeschen);
    Erweiterungen::Ausfuehren(e.projekteLoeschen);
    Erweiterungen::Ausfuehren(e.intTlnLoeschen);
    // The settings are written last; a failed write is not reported.
    SaveGrundeinst(g);
}

int KalvoranAusfuehren(int argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Kalvoran"));
    QApplication::setOrganizationName(QStringLiteral("Kalvoran"));
    QApplication::setWindowIcon(ProgrammIcon());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QtUebersetzungLaden(*app);
        DialogRahmenEinrichten(*app);
    }
    InstallQtDialogServices();

    platform::LoadProgramSettings(std::vector<std::string>(argv + 1, argv + argc));

    EinzelInstanz instanz;
    if (instanz.AndereAktivieren())
        return 0;
    instanz.Lauschen();

    Program program;
    // The registry and the connection to the exchange are widget code, so
    // they live beside the Qt-free Program rather than in it; all three
    // outlive the main window that uses them. The connection goes last: the
    // registry's steps reach it until shutdown.
    PbxConnection pbx;
    Erweiterungen registry;
    // The window's exports name projects from the program's list.
    SetProgramProjectNames(ProjectNamesOf(program.projekte));
    TipDateiBereitstellen();
    WeitereErweiterungenRegistrieren(registry, pbx, program);
    int code = 0;
    {
        HauptFenster fenster(registry);
        // The link state shows in the window's status bar while the window
        // exists; the connection outlives it.
        pbx.ShowLinkIn([w = QPointer<HauptFenster>(&fenster)] { return w ? w->Statusbar() : nullptr; });
        instanz.SetzeFenster(&fenster);
        fenster.show();
        StartNachAnzeige(fenster, registry, program);
        code = QApplication::exec();
        HilfeFenster::Schliessen();
    }
    Herunterfahren(registry, program);
    SetProgramProjectNames({});
    return code;
}

} // namespace kalvoran
