#include "phonebook/TelbCsv.h"

#include <charconv>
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
    out.reserve(buch.count() * 128);
    const int kuerzen = KuerzenStellen();
    // The fields go straight into the text: no string per line or field.
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        AppendCsvField(out, FeldText(s.Bezeichnung), true);
        for (std::string_view t :
             {FeldText(s.Firma), FeldText(s.Abteilung), FeldText(s.Name), FeldText(s.Vorname),
              FeldText(s.Strasse), FeldText(s.Plz), FeldText(s.Ort)})
            AppendCsvField(out, t);
        // For spreadsheets, like the ASCII export; the vCard is read back.
        for (std::string_view t : {FeldText(s.Telefonnummer), FeldText(s.Faxnummer)}) {
            if (kuerzen == 0)
                AppendCsvField(out, t);
            else
                AppendCsvField(out, RufnummerKuerzen(t, kuerzen));
        }
        char kwz[8];
        const char* ende = kwz;
        if (s.Kwz())
            ende = std::to_chars(kwz, kwz + sizeof kwz, s.Kwz()).ptr;
        AppendCsvField(out, std::string_view(kwz, static_cast<std::size_t>(ende - kwz)));
        AppendCsvField(out, s.T9() ? "ja" : "nein");
        AppendCsvField(out, FeldText(s.Kommentar));
        out += "\r\n";
    }
    return out;
}

} // namespace kalvoran
