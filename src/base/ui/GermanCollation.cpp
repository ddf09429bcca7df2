/*
 * Compares texts by German rules through one shared QCollator; the Windows-1252 variant converts
 * both arguments and then takes the same path.
 */
#include "base/ui/GermanCollation.h"

#include <QCollator>
#include <QLocale>

#include "base/ui/QtText.h"

namespace kalvoran {

namespace {

const QCollator& German() {
    // Built on the first call and reused by later comparisons.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

} // namespace

int CompareGerman(const QString& a, const QString& b) {
    return German().compare(a, b);
}

int CompareGerman1252(std::string_view a, std::string_view b) {
    return CompareGerman(ToQString(a), ToQString(b));
}

} // namespace kalvoran
