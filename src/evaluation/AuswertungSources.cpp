/*
 * Connects the evaluation's look-up functions to the program's participant list, project list,
 * phone book and area-code directory. The functions hold references and search the lists when
 * called, so reloaded or edited entries take effect without wiring again. ProgrammListenLaden
 * fills the lists, and ProgramSources builds the set of functions, taking the phone book's part
 * from SetTelefonbuchSources.
 */
#include "evaluation/AuswertungSources.h"

#include "base/StringTable.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

void SetTelefonbuchSources(AuswertungSources& q, PhoneBookSlot& telefonbuch) {
    // Through the slot at each call: "Öffnen" may replace the book meanwhile.
    q.nummerNachschlagen = [&telefonbuch](const std::string& nummer) -> std::optional<std::string> {
        // The look-up works in place: on a match the buffer holds the name instead of the number,
        // so it gets a copy.
        std::string puffer = nummer;
        if (!telefonbuch.Book().NummerNachschlagen(puffer))
            return std::nullopt;
        return puffer;
    };
    q.nummerNachschlagenPuffer = [&telefonbuch](const std::string& nummer) {
        // Keeps the buffer even without a match, since the look-up may have rewritten the number
        // in it.
        AuswertungSources::LookedUp r{false, nummer};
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

AuswertungSources ProgramSources(const Grundeinst&, const ProgramLists& listen) {
    AuswertungSources q;
    // These references name the lists themselves, so lambdas capturing them stay valid after this
    // function returns. Capturing listen instead would tie them to a parameter that may be gone by
    // then.
    IntTlnListe& intTln = listen.intTln;
    const Projektliste& projekte = listen.projekte;
    q.tlnSuchen = [&intTln](std::uint8_t tln) -> std::optional<AuswertungSources::Teilnehmer> {
        const IntTlnEintrag* e = intTln.TlnSuchen(tln);
        if (!e)
            return std::nullopt;
        return AuswertungSources::Teilnehmer{e->Gruppe, e->Verrechnungsfaktor};
    };
    q.tlnBezeichnung = [&intTln](const char* format, std::uint8_t tln) {
        return intTln.TlnBezeichnung(format, tln);
    };
    q.projektName = [&projekte](std::uint16_t nummer) { return projekte.ProjektName(nummer); };
    q.projekte = [&projekte] {
        std::vector<AuswertungSources::Projekt> v;
        const Projektliste& l = projekte;
        for (const ProjektEintrag* p = l.Erster(); p; p = Projektliste::Naechster(p)) {
            // The default project stands in for an empty list: it gets no tree item.
            if (ProjektGueltig(p->Satz.Bezeichnung))
                v.push_back({p->Satz.Projektnummer, p->Satz.Bezeichnung});
        }
        return v;
    };
    SetTelefonbuchSources(q, listen.telefonbuch);
    q.ortNachschlagen = [&ortCache = listen.ortCache](const std::string& nummer) {
        // Only a result of 1 counts as a place found; any other gives an empty text.
        std::string ort;
        // The status bar names the place and the number behind the area code.
        return OrtNachschlagen(ortCache, nullptr, nummer, ort, 1) == 1 ? ort : std::string();
    };
    // A participant already listed keeps its name and factor, and only TabNummer moves to it.
    // Position 65535 means not found.
    q.preselectTln = [&intTln](std::uint8_t tln, std::uint16_t faktor) {
        IntTlnListe& l = intTln;
        std::uint16_t pos = l.TlnPosition(tln);
        if (pos == 65535) {
            // A list holding only its new, unfilled entry takes the participant there.
            if (!l.Erster() || l.Erster()->Gueltig)
                l.TlnAnhaengen();
            if (IntTlnEintrag* e = l.Letzter()) {
                e->Tln = tln;
                e->Gueltig = 1;
                e->Verrechnungsfaktor = faktor;
                SetField(e->Name, FormatText("Tln %X", tln));
            }
            // Searched again because the entry has just received its number. If it still is not
            // found, the dialog falls back to position 0.
            pos = l.TlnPosition(tln);
        }
        l.TabNummer = pos == 65535 ? 0 : pos;
    };
    return q;
}

// Leaves the phone book as it is when the caller does not ask for it.
void ProgrammListenLaden(const ProgramLists& listen, bool telefonbuch) {
    IntTlnErzeugen(listen.intTln);
    ProjekteErzeugen(listen.projekte);
    if (telefonbuch)
        TelefonbuchLaden(listen.telefonbuch);
}

} // namespace kalvoran
