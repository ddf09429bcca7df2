// The PDF output of kalvoran-cli print: the program's own print job.

#include "cli/ui/PrintPdf.h"

#include <QApplication>
#include <memory>

#include "print/ui/PrintJob.h"

namespace kalvoran::cli {

bool WritePdf(PrintSource& q, const std::string& pfad, std::string& fehler) {
    // The job's cancel dialog needs a widget application; no display is needed.
    if (!QApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "kalvoran-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    const PrintResult e = PrintToPdf(QString::fromStdString(pfad), q, nullptr, &fehler);
    if (e != PrintResult::Printed && fehler.empty())
        fehler = "Druckauftrag fehlgeschlagen";
    return e == PrintResult::Printed;
}

} // namespace kalvoran::cli
