#include "phonebook/TelbCsv.h"

#include <string_view>

#include "data/RufnummerKuerzen.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "shell/util/Win1252.h"

namespace kalvoran {

namespace {

void Feld(std::string& zeile, std::string_view cp1252, bool erstes = false) {
    if (!erstes)
        zeile += ',';
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        zeile += utf8;
        return;
    }
    zeile += '"';
    for (char c : utf8) {
        if (c == '"')
            zeile += '"';
        zeile += c;
    }
    zeile += '"';
}

} // namespace

std::string TelbCsvText(const Telefonbuch& buch) {
    std::string out =
        "Bezeichnung,Firma,Abteilung,Name,Vorname,Strasse,Plz,Ort,Telefonnummer,Faxnummer,Kwz,T9,"
        "Kommentar\r\n";
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        std::string zeile;
        Feld(zeile, FeldText(s.Bezeichnung), true);
        for (std::string_view t :
             {FeldText(s.Firma), FeldText(s.Abteilung), FeldText(s.Name), FeldText(s.Vorname),
              FeldText(s.Strasse), FeldText(s.Plz), FeldText(s.Ort)})
            Feld(zeile, t);
        // For spreadsheets, like the ASCII export; the vCard is read back.
        for (std::string_view t : {FeldText(s.Telefonnummer), FeldText(s.Faxnummer)})
            Feld(zeile, RufnummerKuerzen(t));
        Feld(zeile, s.Kwz() ? std::to_string(s.Kwz()) : std::string());
        Feld(zeile, s.T9() ? "ja" : "nein");
        Feld(zeile, FeldText(s.Kommentar));
        out += zeile + "\r\n";
    }
    return out;
}

} // namespace kalvoran
