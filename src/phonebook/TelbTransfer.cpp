/*
 * Moves numbers between the linked list of phone book entries and the flat tables of other
 * devices. SpeedDialTargets and T9Sources walk the list and copy its texts into vectors.
 * T9Uebernehmen and KurzwahlUebernehmen go the other way and change the book. KurzwahlZeilen only
 * compares a read table with it. Numbers from outside are normalised before the book is searched,
 * because devices may write the same number differently.
 */
#include "phonebook/TelbTransfer.h"

#include "phonebook/Rufnummer.h"

namespace kalvoran {

std::vector<SpeedDialTarget> SpeedDialTargets(const Telefonbuch& buch) {
    std::vector<SpeedDialTarget> ziele;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster())
        ziele.push_back({e->Satz().Kwz(), std::string(FieldText(e->Satz().Telefonnummer))});
    return ziele;
}

std::vector<HandsetSource> T9Sources(const Telefonbuch& buch) {
    std::vector<HandsetSource> sources;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const TelbDatensatz& s = e->Satz();
        sources.push_back({s.T9(), std::string(FieldText(s.Name)), std::string(FieldText(s.Vorname)),
                           std::string(FieldText(s.Telefonnummer))});
    }
    return sources;
}

int T9Uebernehmen(Telefonbuch& buch, const std::vector<HandsetEntry>& tabelle, std::string_view eigeneOkz) {
    int neu = 0;
    for (const HandsetEntry& platz : tabelle) {
        // The handset's own memory may hold numbers typed with "+" or blanks.
        std::string nummer = NormaliseRufnummer(platz.Nummer);
        // A number that normalises to nothing is skipped like one the book already has; neither is
        // counted.
        if (nummer.empty() || buch.NummerNachschlagen(nummer, eigeneOkz))
            continue;
        TelbEintrag* e = buch.EintragAnhaengen();
        // When no entry can be appended the loop ends. The entries added until then stay and are
        // counted.
        if (!e)
            break;
        TelbDatensatz& s = e->SatzAendern();
        // Without a comma komma is npos and substr takes the whole name. Only the first comma
        // splits: "Huber,Anna,Dr" gives Name "Huber" and Vorname "Anna,Dr".
        const std::size_t komma = platz.Name.find(',');
        SetField(s.Name, platz.Name.substr(0, komma));
        if (komma != std::string::npos)
            SetField(s.Vorname, platz.Name.substr(komma + 1));
        SetField(s.Telefonnummer, nummer);
        s.T9Setzen(true);
        e->Gueltig = 1;
        ++neu;
    }
    return neu;
}

namespace {

TelbEintrag* EintragMit(const Telefonbuch& buch, const std::string& gelesen, std::string_view eigeneOkz) {
    // NormaliseNumber changes its argument in place, so it gets a copy. Both callers search
    // through here and therefore find the same entry for a read number.
    std::string n = gelesen;
    NormaliseNumber(n, eigeneOkz);
    return buch.EintragZurNummer(n, false);
}

} // namespace

std::vector<KurzwahlZeile> KurzwahlZeilen(const Telefonbuch& buch,
                                          const std::vector<SpeedDialPosition>& gelesen,
                                          std::string_view eigeneOkz) {
    std::vector<KurzwahlZeile> zeilen;
    for (const SpeedDialPosition& p : gelesen) {
        KurzwahlZeile z;
        // Counts from kSpeedDialFirst, so the first position is 0. p.Kwz must not be below it, or
        // the 16-bit result wraps round.
        z.Position = static_cast<std::uint16_t>(p.Kwz - kSpeedDialFirst);
        z.Kwz = p.Kwz;
        z.Nummer = p.Nummer;
        z.Shortened = p.Cut;
        if (const TelbEintrag* e = EintragMit(buch, p.Nummer, eigeneOkz)) {
            const TelbDatensatz& s = e->Satz();
            z.Name = std::string(FieldText(s.Name));
            if (!FieldText(s.Vorname).empty())
                z.Name += ", " + std::string(FieldText(s.Vorname));
            z.Differs = e->Satz().Kwz() != p.Kwz;
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

int KurzwahlUebernehmen(Telefonbuch& buch, const std::vector<SpeedDialPosition>& gelesen,
                        std::string_view eigeneOkz) {
    int geaendert = 0;
    for (const SpeedDialPosition& p : gelesen) {
        TelbEintrag* e = EintragMit(buch, p.Nummer, eigeneOkz);
        // Entries that already carry the position's number are passed over, so reading the same
        // table twice changes nothing the second time.
        if (!e || e->Satz().Kwz() == p.Kwz)
            continue;
        e->SatzAendern().KwzSetzen(p.Kwz);
        ++geaendert;
    }
    return geaendert;
}

} // namespace kalvoran
