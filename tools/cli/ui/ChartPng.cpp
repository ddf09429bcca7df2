/*
 * Renders the statistics chart to PNG bytes in memory, starting a Qt GUI application just for the
 * call when the process has none.
 */
#include "cli/ui/ChartPng.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "evaluation/ui/ChartPainter.h"

namespace kalvoran::cli {

bool ChartPng(bool kreis, const std::vector<TlnStatistik>& statistik, int width, int height,
              std::string& png) {
    // Painting text needs a GUI application; no display is needed for it.
    if (!QGuiApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        // Static because QGuiApplication keeps references to argc and argv, which must stay valid
        // for as long as it exists.
        static int argc = 1;
        static char name[] = "kalvoran-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QImage image = ChartImage(kreis, statistik, QSize(width, height));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // On failure png keeps its old content.
    if (!image.save(&puffer, "PNG"))
        return false;
    png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace kalvoran::cli
