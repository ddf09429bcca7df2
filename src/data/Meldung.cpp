/*
 * Formats the path and two numbers of a Meldung with the string its text id names, and shows such
 * messages singly or as a list, in list order.
 */
#include "data/Meldung.h"

#include "base/MessageBox.h"
#include "base/StringTable.h"

namespace kalvoran {

std::string MeldungText(const Meldung& m) {
    std::string text = FormatId(m.TextId, m.Pfad.c_str(), m.Zahl1, m.Zahl2);
    if (!m.Grund.empty())
        text += "\n" + m.Grund;
    return text;
}

void MeldungZeigen(const Meldung& m) {
    // Any title other than kInfo gets the error icon.
    const unsigned icon = m.TitelId == meldung::kInfo ? MB_ICONINFORMATION : MB_ICONERROR;
    if (m.Grund.empty())
        MsgBoxFmt(m.TextId, m.TitelId, MB_OK | icon, m.Pfad.c_str(), m.Zahl1, m.Zahl2);
    else
        ShowMessageBox(MeldungText(m), LoadStr(m.TitelId), MB_OK | icon);
}

void MeldungenZeigen(const Meldungen& m) {
    for (const Meldung& einzeln : m)
        MeldungZeigen(einzeln);
}

} // namespace kalvoran
