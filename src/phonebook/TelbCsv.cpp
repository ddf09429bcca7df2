#include "phonebook/TelbCsv.h"

#include <string_view>

#include "base/CsvWriter.h"
#include "data/RufnummerKuerzen.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

std::string TelbCsvText(const Telefonbuch& buch) {
    return TelbCsvText(buch, CsvFormatFromSetting(Settings().CsvTrenner).value_or(CsvFormat{}));
}

std::string TelbCsvText(const Telefonbuch& buch, const CsvFormat& form) {
    std::string out = CsvFileStart(form);
    bool erste = true;
    for (const char* titel : {"Bezeichnung", "Firma", "Abteilung", "Name", "Vorname", "Strasse", "Plz", "Ort",
                              "Telefonnummer", "Faxnummer", "Kwz", "T9", "Kommentar"}) {
        AppendCsvField(out, titel, form, erste);
        erste = false;
    }
    out += "\r\n";
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        std::string zeile;
        AppendCsvField(zeile, FeldText(s.Bezeichnung), form, true);
        for (std::string_view t :
             {FeldText(s.Firma), FeldText(s.Abteilung), FeldText(s.Name), FeldText(s.Vorname),
              FeldText(s.Strasse), FeldText(s.Plz), FeldText(s.Ort)})
            AppendCsvField(zeile, t, form, false);
        // For spreadsheets, like the ASCII export; the vCard is read back.
        for (std::string_view t : {FeldText(s.Telefonnummer), FeldText(s.Faxnummer)})
            AppendCsvField(zeile, RufnummerKuerzen(t), form, false);
        AppendCsvField(zeile, s.Kwz() ? std::to_string(s.Kwz()) : std::string(), form, false);
        AppendCsvField(zeile, s.T9() ? "ja" : "nein", form, false);
        AppendCsvField(zeile, FeldText(s.Kommentar), form, false);
        out += zeile + "\r\n";
    }
    return out;
}

} // namespace kalvoran
