#include "data/Meldung.h"

#include "shell/util/MessageBox.h"
#include "shell/util/StringTable.h"

namespace kalvoran {

std::string MeldungText(const Meldung& m) {
    return FormatId(m.TextId, m.Pfad.c_str(), m.Zahl1, m.Zahl2);
}

void MeldungZeigen(const Meldung& m) {
    const unsigned icon = m.TitelId == meldung::kInfo ? MB_ICONINFORMATION : MB_ICONERROR;
    MsgBoxFmt(m.TextId, m.TitelId, MB_OK | icon, m.Pfad.c_str(), m.Zahl1, m.Zahl2);
}

void MeldungenZeigen(const Meldungen& m) {
    for (const Meldung& einzeln : m)
        MeldungZeigen(einzeln);
}

} // namespace kalvoran
