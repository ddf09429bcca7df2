/*
 * Builds the phone book as one CSV text, a heading row followed by the entries in list order. The
 * short overload takes the form from the settings and falls back to a default CsvFormat; the other
 * does the work. Headings and entry fields are written by separate code, so the thirteen columns
 * must keep the same order in both.
 */
#include "phonebook/TelbCsv.h"

#include <charconv>
#include <string_view>

#include "base/CsvWriter.h"
#include "data/ShortenRufnummer.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

std::string TelbCsvText(const Telefonbuch& buch) {
    return TelbCsvText(buch, CsvFormatFromSetting(Settings().CsvTrenner).value_or(CsvFormat{}));
}

std::string TelbCsvText(const Telefonbuch& buch, const CsvFormat& form) {
    std::string out = CsvFileStart(form);
    out.reserve(buch.count() * 128);
    bool erste = true;
    for (const char* titel : {"Bezeichnung", "Firma", "Abteilung", "Name", "Vorname", "Strasse", "Plz", "Ort",
                              "Telefonnummer", "Faxnummer", "Kwz", "T9", "Kommentar"}) {
        // The last argument is true for the first field of a row only; the entry loop follows the
        // same rule.
        AppendCsvField(out, titel, form, erste);
        erste = false;
    }
    out += "\r\n";
    const int kuerzen = ShortenDigits();
    // The fields go straight into the text: no string per line or field.
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        // The placeholder is a list entry like the others, so it has to be passed over here.
        if (IstPlatzhalter(*e))
            continue;
        const TelbDatensatz& s = e->Satz();
        AppendCsvField(out, FieldText(s.Bezeichnung), form, true);
        for (std::string_view t :
             {FieldText(s.Firma), FieldText(s.Abteilung), FieldText(s.Name), FieldText(s.Vorname),
              FieldText(s.Strasse), FieldText(s.Plz), FieldText(s.Ort)})
            AppendCsvField(out, t, form, false);
        // For spreadsheets, like the ASCII export; the vCard is read back.
        for (std::string_view t : {FieldText(s.Telefonnummer), FieldText(s.Faxnummer)}) {
            // Zero means that numbers are written in full; otherwise both numbers pass through
            // ShortenRufnummer.
            if (kuerzen == 0)
                AppendCsvField(out, t, form, false);
            else
                AppendCsvField(out, ShortenRufnummer(t, kuerzen), form, false);
        }
        char kwz[8];
        // The end stays at the start when Kwz is zero, which makes the field empty instead of "0".
        const char* ende = kwz;
        if (s.Kwz())
            ende = std::to_chars(kwz, kwz + sizeof kwz, s.Kwz()).ptr;
        AppendCsvField(out, std::string_view(kwz, static_cast<std::size_t>(ende - kwz)), form, false);
        AppendCsvField(out, s.T9() ? "ja" : "nein", form, false);
        AppendCsvField(out, FieldText(s.Kommentar), form, false);
        out += "\r\n";
    }
    return out;
}

} // namespace kalvoran
