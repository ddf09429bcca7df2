#include "phonebook/TelbTransfer.h"

#include "phonebook/Rufnummer.h"

namespace kalvoran {

std::vector<SpeedDialTarget> KurzwahlZiele(const Telefonbuch& buch) {
    std::vector<SpeedDialTarget> ziele;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster())
        ziele.push_back({e->Satz().Kwz(), std::string(FeldText(e->Satz().Telefonnummer))});
    return ziele;
}

std::vector<HandsetSource> T9Quellen(const Telefonbuch& buch) {
    std::vector<HandsetSource> quellen;
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const TelbDatensatz& s = e->Satz();
        quellen.push_back({s.T9(), std::string(FeldText(s.Name)), std::string(FeldText(s.Vorname)),
                           std::string(FeldText(s.Telefonnummer))});
    }
    return quellen;
}

int T9Uebernehmen(Telefonbuch& buch, const std::vector<HandsetEntry>& tabelle, std::string_view eigeneOkz) {
    int neu = 0;
    for (const HandsetEntry& platz : tabelle) {
        // The handset's own memory may hold numbers typed with "+" or blanks.
        std::string nummer = NormaliseRufnummer(platz.Nummer);
        if (nummer.empty() || buch.NummerNachschlagen(nummer, eigeneOkz))
            continue;
        TelbEintrag* e = buch.EintragAnhaengen();
        if (!e)
            break;
        TelbDatensatz& s = e->SatzAendern();
        const std::size_t komma = platz.Name.find(',');
        FeldSetzen(s.Name, platz.Name.substr(0, komma));
        if (komma != std::string::npos)
            FeldSetzen(s.Vorname, platz.Name.substr(komma + 1));
        FeldSetzen(s.Telefonnummer, nummer);
        s.T9Setzen(true);
        e->Gueltig = 1;
        ++neu;
    }
    return neu;
}

namespace {

TelbEintrag* EintragMit(const Telefonbuch& buch, const std::string& gelesen, std::string_view eigeneOkz) {
    std::string n = gelesen;
    NummerNormalisieren(n, eigeneOkz);
    return buch.EintragZurNummer(n, false);
}

} // namespace

std::vector<KurzwahlZeile> KurzwahlZeilen(const Telefonbuch& buch,
                                          const std::vector<SpeedDialPosition>& gelesen,
                                          std::string_view eigeneOkz) {
    std::vector<KurzwahlZeile> zeilen;
    for (const SpeedDialPosition& p : gelesen) {
        KurzwahlZeile z;
        z.Position = static_cast<std::uint16_t>(p.Kwz - kSpeedDialFirst);
        z.Kwz = p.Kwz;
        z.Nummer = p.Nummer;
        z.Gekuerzt = p.Cut;
        if (const TelbEintrag* e = EintragMit(buch, p.Nummer, eigeneOkz)) {
            const TelbDatensatz& s = e->Satz();
            z.Name = std::string(FeldText(s.Name));
            if (!FeldText(s.Vorname).empty())
                z.Name += ", " + std::string(FeldText(s.Vorname));
            z.Abweichend = e->Satz().Kwz() != p.Kwz;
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
        if (!e || e->Satz().Kwz() == p.Kwz)
            continue;
        e->SatzAendern().KwzSetzen(p.Kwz);
        ++geaendert;
    }
    return geaendert;
}

} // namespace kalvoran
