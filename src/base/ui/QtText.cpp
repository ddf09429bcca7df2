/*
 * Converts text between Windows-1252 and Qt's UTF-16, one character at a time. Each byte gives one
 * QChar, so positions and lengths stay the same on the way in.
 */
#include "base/ui/QtText.h"

#include "base/Win1252.h"

namespace kalvoran {

QString ToQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    // Goes through unsigned char, as a plain char may be negative for bytes from 0x80 on, such as
    // umlauts.
    for (char c : cp1252)
        out.append(QChar(static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(c)))));
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Skips the second half, so an emoji becomes one "?" and not two.
            ++i; // outside the code page
            out += '?';
        } else if (c.isSurrogate()) {
            // Half a pair on its own is no character.
            out += '?';
        } else {
            out += CodePointToCp1252(c.unicode());
        }
    }
    return out;
}

} // namespace kalvoran
