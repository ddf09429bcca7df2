/*
 * Constructs the QApplication, then returns KalvoranAusfuehren's result as the exit code.
 */
#include <QApplication>

#include "app/Anwendung.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kalvoran::KalvoranAusfuehren(argc, argv);
}
