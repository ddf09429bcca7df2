/*
 * Connects the evaluation to the program's global lists: ProgrammQuellen returns a struct of
 * callbacks for participants, projects, phone book and places. The callbacks capture nothing and
 * fetch the lists at each call, so the struct holds no pointer into them. Some callbacks do more
 * than read: tlnVorwaehlen, for one, can add a participant and changes the selected tab.
 */
#include "evaluation/AuswertungsQuellen.h"

#include "base/StringTable.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

void TelefonbuchQuellenSetzen(AuswertungsQuellen& q) {
    // The look-up works in place on the string it gets, so it runs on a copy and the caller's
    // number stays as it was.
    q.nummerNachschlagen = [](const std::string& nummer) -> std::optional<std::string> {
        std::string puffer = nummer;
        if (!GlobalTelefonbuch().NummerNachschlagen(puffer))
            return std::nullopt;
        return puffer;
    };
    // Unlike nummerNachschlagen this hands back the buffer on a miss too, and gefunden tells the
    // two cases apart.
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

AuswertungsQuellen ProgrammQuellen(const Grundeinst&) {
    AuswertungsQuellen q;
    q.tlnSuchen = [](std::uint8_t tln) -> std::optional<AuswertungsQuellen::Teilnehmer> {
        const IntTlnEintrag* e = TlnSuchen(tln);
        if (!e)
            return std::nullopt;
        return AuswertungsQuellen::Teilnehmer{e->Gruppe, e->Verrechnungsfaktor};
    };
    q.tlnBezeichnung = [](const char* format, std::uint8_t tln) { return TlnBezeichnung(format, tln); };
    q.projektName = [](std::uint16_t nummer) { return ProjektName(nummer); };
    q.projekte = [] {
        std::vector<AuswertungsQuellen::Projekt> v;
        const Projektliste& l = GlobalProjekte();
        for (const ProjektEintrag* p = l.Erster(); p; p = Projektliste::Naechster(p)) {
            // The default project stands in for an empty list: it gets no tree item.
            if (ProjektGueltig(p->Satz.Bezeichnung))
                v.push_back({p->Satz.Projektnummer, p->Satz.Bezeichnung});
        }
        return v;
    };
    TelefonbuchQuellenSetzen(q);
    // Any result other than 1 counts as not found and gives an empty text, whatever ort holds by
    // then.
    q.ortNachschlagen = [](const std::string& nummer) {
        std::string ort;
        // The status bar names the place and the number behind the area code.
        return OrtNachschlagen(nullptr, nummer, ort, 1) == 1 ? ort : std::string();
    };
    q.tlnVorwaehlen = [](std::uint8_t tln, std::uint16_t faktor) {
        IntTlnListe& l = GlobalIntTln();
        std::uint16_t pos = TlnPosition(tln);
        // 65535 means that the participant is not in the list. An entry is filled only then, so
        // faktor does not overwrite the factor of an existing one.
        if (pos == 65535) {
            // A list holding only its new, unfilled entry takes the participant there.
            if (!l.Erster() || l.Erster()->Gueltig)
                TlnAnhaengen();
            if (IntTlnEintrag* e = l.Letzter()) {
                e->Tln = tln;
                e->Gueltig = 1;
                e->Verrechnungsfaktor = faktor;
                FeldSetzen(e->Name, FormatText("Tln %X", tln));
            }
            // Looked up again because the entry was filled only now; if this fails too, tab 0 is
            // chosen.
            pos = TlnPosition(tln);
        }
        l.TabNummer = pos == 65535 ? 0 : pos;
    };
    return q;
}

void ProgrammListenLaden(bool telefonbuch) {
    IntTlnErzeugen();
    ProjekteErzeugen();
    if (telefonbuch)
        TelefonbuchLaden();
}

} // namespace kalvoran
