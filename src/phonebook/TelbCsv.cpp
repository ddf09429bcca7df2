#include "phonebook/TelbCsv.h"

#include <string_view>

#include "base/CsvWriter.h"
#include "data/RufnummerKuerzen.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"

namespace kalvoran {

std::string TelbCsvText(const Telefonbuch& buch) {
    std::string out =
        "Bezeichnung,Firma,Abteilung,Name,Vorname,Strasse,Plz,Ort,Telefonnummer,Faxnummer,Kwz,T9,"
        "Kommentar\r\n";
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        std::string zeile;
        AppendCsvField(zeile, FeldText(s.Bezeichnung), true);
        for (std::string_view t :
             {FeldText(s.Firma), FeldText(s.Abteilung), FeldText(s.Name), FeldText(s.Vorname),
              FeldText(s.Strasse), FeldText(s.Plz), FeldText(s.Ort)})
            AppendCsvField(zeile, t);
        // For spreadsheets, like the ASCII export; the vCard is read back.
        for (std::string_view t : {FeldText(s.Telefonnummer), FeldText(s.Faxnummer)})
            AppendCsvField(zeile, RufnummerKuerzen(t));
        AppendCsvField(zeile, s.Kwz() ? std::to_string(s.Kwz()) : std::string());
        AppendCsvField(zeile, s.T9() ? "ja" : "nein");
        AppendCsvField(zeile, FeldText(s.Kommentar));
        out += zeile + "\r\n";
    }
    return out;
}

} // namespace kalvoran
