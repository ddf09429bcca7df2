/*
 * Copies a font, replacing its families and size but keeping weight and slant.
 */
#include "shell/ui/ShellFont.h"

#include <QStringList>

namespace kalvoran {

QFont MsSansSerif(const QFont& basis, int points) {
    QFont f = basis;
    // Tried in order; the style hint serves when none is installed.
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    return f;
}

} // namespace kalvoran
