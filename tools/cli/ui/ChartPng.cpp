/*
 * Paints the statistics into an image and encodes it as PNG in memory. It works with or without a
 * running Qt application, creating a temporary one when needed.
 */
#include "cli/ui/ChartPng.h"

#include <QBuffer>
#include <QGuiApplication>
#include <memory>

#include "evaluation/ui/DiagrammMaler.h"

namespace kalvoran::cli {

bool ChartPng(bool kreis, const std::vector<TlnStatistik>& statistik, int breite, int hoehe,
              std::string& png) {
    // Painting text needs a GUI application; no display is needed for it.
    if (!QGuiApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the image, so the application outlives it.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        // Qt keeps references to argc and argv, so they must outlive the application object.
        static int argc = 1;
        static char name[] = "kalvoran-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QImage bild = DiagrammBild(kreis, statistik, QSize(breite, hoehe));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        return false;
    // png is assigned only on success.
    png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace kalvoran::cli
