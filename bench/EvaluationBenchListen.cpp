// The participant list of the evaluation benchmark, apart from the phone
// book's headers (both define SetField for char arrays).
#include "base/StringTable.h"
#include "lists/IntTln.h"

namespace kalvoran::bench {

void FillParticipants(IntTlnListe& l, int anzahl) {
    IntTlnLoeschen(l);
    for (int i = 0; i < anzahl; ++i) {
        IntTlnEintrag* e = l.TlnAnhaengen();
        e->Gueltig = 1;
        e->Tln = static_cast<std::uint8_t>(0x10 + i);
        e->Gruppe = static_cast<std::uint8_t>(i % 5);
        e->Verrechnungsfaktor = 150;
        SetField(e->Name, FormatText("Apparat %d", i));
    }
}

} // namespace kalvoran::bench
