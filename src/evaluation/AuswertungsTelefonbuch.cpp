// Apart from the lists' look-ups: the phone book's and the lists' headers
// cannot share one translation unit (both define FeldSetzen for char arrays).
#include "evaluation/AuswertungsQuellen.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

void TelefonbuchQuellenSetzen(AuswertungsQuellen& q, PhoneBookSlot& telefonbuch) {
    // Through the slot at each call: "Öffnen" may replace the book meanwhile.
    q.nummerNachschlagen = [&telefonbuch](const std::string& nummer) -> std::optional<std::string> {
        std::string puffer = nummer;
        if (!telefonbuch.Book().NummerNachschlagen(puffer))
            return std::nullopt;
        return puffer;
    };
    q.nummerNachschlagenPuffer = [&telefonbuch](const std::string& nummer) {
        AuswertungsQuellen::LookedUp r{false, nummer};
        r.gefunden = telefonbuch.Book().NummerNachschlagen(r.text);
        return r;
    };
    q.nummerAufnehmen = [&telefonbuch](const std::string& nummer) {
        std::string puffer = nummer;
        telefonbuch.Book().NummerAufnehmen(puffer);
    };
    q.telefonbuchSchreiben = [&telefonbuch] { return telefonbuch.Book().Schreiben(); };
}

void TelefonbuchLaden(PhoneBookSlot& telefonbuch) {
    telefonbuch.Replace(TelefonbuchErzeugen());
}

} // namespace kalvoran
