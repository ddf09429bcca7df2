#include <QApplication>

#include "app/ui/Anwendung.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kalvoran::KalvoranAusfuehren(argc, argv);
}
