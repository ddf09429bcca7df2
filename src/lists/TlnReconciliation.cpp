#include "lists/TlnReconciliation.h"

namespace kalvoran {

void TlnReconciliation::Append(std::uint8_t tln, const std::string& name, const std::string& abteilung) {
    IntTlnEintrag* e = liste_.TlnAnhaengen();
    if (!e)
        return; // the list is full; the exchange's further participants stay out
    e->Tln = tln;
    SetField(e->Name, name);
    SetField(e->Abteilung, abteilung);
    e->Gueltig = 1;
}

bool TlnReconciliation::SetFactor(std::uint8_t tln, std::uint16_t factor) {
    IntTlnEintrag* e = liste_.TlnSuchen(tln);
    if (!e)
        return false;
    e->Verrechnungsfaktor = factor;
    return true;
}

std::optional<std::size_t> TlnReconciliation::IndexOf(std::uint8_t tln) const {
    std::size_t i = 0;
    for (const IntTlnEintrag* e = liste_.Erster(); e; e = IntTlnListe::Naechster(e), ++i)
        if (e->Tln == tln)
            return i;
    return std::nullopt;
}

std::optional<std::uint8_t> TlnReconciliation::TlnAt(std::size_t index) const {
    const IntTlnEintrag* e = liste_.Erster();
    for (; e && index > 0; --index)
        e = IntTlnListe::Naechster(e);
    if (!e)
        return std::nullopt;
    return e->Tln;
}

} // namespace kalvoran
