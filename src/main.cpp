/*
 * Starts the program: loads the settings from the command-line arguments, installs the Qt dialog
 * services, shows the main window and saves the settings once the event loop has ended.
 */
#include <QApplication>
#include <QMainWindow>
#include <string>
#include <vector>

#include "platform/ProgramEnvironment.h"
#include "shell/settings/Grundeinst.h"
#include "shell/settings/SettingsFile.h"
#include "shell/util/ui/QtDialogServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // argv[0], the program name, is left out.
    kalvoran::platform::LoadProgramSettings(std::vector<std::string>(argv + 1, argv + argc));
    kalvoran::InstallQtDialogServices();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kalvoran Gebührenauswertung"));
    window.resize(800, 600);
    window.show();
    const int rc = app.exec();
    kalvoran::SaveGrundeinst(kalvoran::Settings());
    return rc;
}
