#include "shell/ui/Ressourcen.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void Laden() {
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(help);
    Q_INIT_RESOURCE(misc);
}

namespace kalvoran {

void RessourcenLaden() {
    static const bool geladen = [] {
        Laden();
        return true;
    }();
    (void)geladen;
}

QIcon ProgrammIcon() {
    RessourcenLaden();
    QIcon icon;
    for (const int groesse : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/kalvoran-%1.png").arg(groesse), QSize(groesse, groesse));
    return icon;
}

} // namespace kalvoran
