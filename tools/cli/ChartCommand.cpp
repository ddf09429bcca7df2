// kalvoran-cli chart: the bar or pie chart of an evaluation as a PNG file.

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>

#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "evaluation/Diagramme.h"
#include "evaluation/ui/DiagrammMaler.h"
#include "shell/util/AtomicFile.h"
#include "shell/util/NativePath.h"

namespace kalvoran::cli {

int ChartCommand(const std::vector<std::string>& args) {
    EvaluateOptionen o;
    if (!EvaluateOptionenLesen(args, o, true))
        return UsageError("chart");
    int status = 0;
    auto lauf = EvaluateAusfuehren(o, "chart", status);
    if (!lauf)
        return status;
    const auto statistik = BuildStatistics(lauf->a, *lauf->d);
    if (statistik.size() < 2) {
        std::fprintf(stderr, "Die Grafik braucht mindestens zwei Teilnehmer (die Auswahl hat %zu).\n",
                     statistik.size());
        return 1;
    }
    const bool kreis = o.art == "pie";
    if (o.geometrie) {
        const auto zeilen = kreis ? GeometrieZeilen(KreisBerechnen(statistik, o.breite, o.hoehe))
                                  : GeometrieZeilen(BalkenBerechnen(statistik, o.breite, o.hoehe));
        for (const std::string& z : zeilen)
            std::printf("%s\n", z.c_str());
    }
    if (!o.png)
        return 0;
    // Painting text needs a GUI application; no display is needed for it.
    if (!QGuiApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "kalvoran-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QImage bild = DiagrammBild(kreis, statistik, QSize(o.breite, o.hoehe));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    std::string fehler;
    const std::string ziel = FromNativePath(*o.png);
    if (!WriteFileAtomic(ziel, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                         &fehler)) {
        std::fprintf(stderr, "Die Grafik konnte nicht nach %s geschrieben werden: %s\n", o.png->c_str(),
                     fehler.c_str());
        return 1;
    }
    return 0;
}

} // namespace kalvoran::cli
