/*
 * Creates the QApplication first, because RunKalvoran expects it to exist.
 */
#include <QApplication>

#include "app/ui/Application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kalvoran::RunKalvoran(argc, argv);
}
