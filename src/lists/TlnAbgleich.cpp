/*
 * Carries out the list operations of the configuration read on an IntTlnListe, finding entries by
 * participant number through TlnSuchen.
 */
#include "lists/TlnAbgleich.h"

namespace kalvoran {

// Doesn't look for an existing tln; Contains answers that. The factor stays 0 until SetFactor sets
// it.
void TlnAbgleich::Append(std::uint8_t tln, const std::string& name, const std::string& abteilung) {
    IntTlnEintrag* e = liste_.TlnAnhaengen();
    if (!e)
        return; // the list is full; the exchange's further participants stay out
    e->Tln = tln;
    FeldSetzen(e->Name, name);
    FeldSetzen(e->Abteilung, abteilung);
    e->Gueltig = 1;
}

bool TlnAbgleich::SetFactor(std::uint8_t tln, std::uint16_t factor) {
    IntTlnEintrag* e = liste_.TlnSuchen(tln);
    if (!e)
        return false;
    e->Verrechnungsfaktor = factor;
    return true;
}

// Follows list order, not numeric order; an unknown number and the last entry both give nullopt.
std::optional<std::uint8_t> TlnAbgleich::Successor(std::uint8_t tln) const {
    const IntTlnEintrag* e = liste_.TlnSuchen(tln);
    const IntTlnEintrag* next = e ? IntTlnListe::Naechster(e) : nullptr;
    if (!next)
        return std::nullopt;
    return next->Tln;
}

} // namespace kalvoran
