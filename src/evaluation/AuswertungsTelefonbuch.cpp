// Apart from the lists' look-ups: the phone book's and the lists' headers
// cannot share one translation unit (both define FeldSetzen for char arrays).
#include "evaluation/AuswertungsQuellen.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

void TelefonbuchQuellenSetzen(AuswertungsQuellen& q) {
    q.nummerNachschlagen = [](const std::string& nummer) -> std::optional<std::string> {
        std::string puffer = nummer;
        if (!GlobalTelefonbuch().NummerNachschlagen(puffer))
            return std::nullopt;
        return puffer;
    };
    q.nummerNachschlagenPuffer = [](const std::string& nummer) {
        AuswertungsQuellen::LookedUp r{false, nummer};
        r.gefunden = GlobalTelefonbuch().NummerNachschlagen(r.text);
        return r;
    };
    q.nummerAufnehmen = [](const std::string& nummer) {
        std::string puffer = nummer;
        GlobalTelefonbuch().NummerAufnehmen(puffer);
    };
    q.telefonbuchSchreiben = [] { return GlobalTelefonbuch().Schreiben(); };
}

void TelefonbuchLaden() {
    TelefonbuchErsetzen(TelefonbuchErzeugen());
}

} // namespace kalvoran
