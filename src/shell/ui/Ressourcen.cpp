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
    // Built once: every copy shares it, so each size is decoded at most once
    // however often the icon is asked for. Never destroyed, since its pixmaps
    // must not outlive the application object.
    static const QIcon* const icon = [] {
        RessourcenLaden();
        auto* i = new QIcon;
        for (const int groesse : {16, 32, 48, 64, 128})
            i->addFile(QStringLiteral(":/icons/kalvoran-%1.png").arg(groesse), QSize(groesse, groesse));
        return i;
    }();
    return *icon;
}

} // namespace kalvoran
