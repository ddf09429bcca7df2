#include "evaluation/GebDatenbankExport.h"

#include <cstdio>

#include "base/StringTable.h"
#include "data/GebDaten.h"
#include "data/RufnummerKuerzen.h"
#include "data/RufnummerText.h"
#include "phonebook/TelbDatenbank.h"

namespace kalvoran {
namespace {

constexpr const char* kSpalten[] = {"Summe",   "Dauer", "Projekt", "Tln",      "Datum",
                                    "Uhrzeit", "Port",  "Msn",     "Rufnummer"};
// Integers, or texts of this many characters.
constexpr const char* kTypen[] = {"integer", "integer", "integer", "text(3)", "text(10)",
                                  "text(6)", "integer", "integer", "text(24)"};
const DbParameter kParameter[] = {{false, 0}, {false, 0}, {false, 0}, {true, 3}, {true, 10},
                                  {true, 6},  {false, 0}, {false, 0}, {true, 25}};

std::string Text(const char* format, int a, int b, int c = 0) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, format, a, b, c);
    return puffer;
}

} // namespace

std::string ExpTabNameNehmen(const std::string& eingabe) {
    return eingabe.substr(0, kExpTabNameMax);
}

std::vector<DbWert> GebExportZeile(const GebSatz& s) {
    std::vector<DbWert> w(9);
    // An unknown amount (0xFFFFFFFF) goes out as -1, the same bits read signed.
    w[0].zahl = static_cast<std::int32_t>(s.Betrag);
    w[1].zahl = static_cast<std::int32_t>(s.Dauer);
    w[2].zahl = s.Projekt;
    w[3].text = Text("%02X", s.Tln, 0);
    w[4].text = Text("%02d.%02d.%02d", s.Tag, s.Monat, s.Jahr);
    w[5].text = Text("%02d:%02d", s.Stunde, s.Minute);
    w[6].zahl = s.Port;
    w[7].zahl = s.Msn;
    // Handed to people like every other output: masked as set.
    w[8].text = RufnummerKuerzen(RufnummerText(s.Nummer));
    return w;
}

int GebDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                            const std::string& tabelle, const GebDaten& daten,
                            const GebExportRueckfragen& fragen, std::string* meldung) {
    meldung->clear();
    std::string tab;
    if (!SqlName(tabelle, &tab)) {
        *meldung = FormatId(40360, tabelle.c_str());
        return 0;
    }
    if (std::string grund = DatenbankPfadPruefen(pfad); !grund.empty()) {
        *meldung = grund;
        return 0;
    }
    if (!DatenbankAnlegen(system, treiber, pfad))
        return 0;
    DbFehler f;
    auto db = DatenbankOeffnen(system, treiber, pfad, true, &f);
    if (!db) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    // Until the commit an old table stands; releasing the connection
    // without it rolls everything back.
    db->TransaktionBeginnen();
    std::string spalten[9];
    for (std::size_t i = 0; i < 9; ++i)
        SqlName(kSpalten[i], &spalten[i]);
    std::string create = "create table " + tab + "(";
    for (std::size_t i = 0; i < 9; ++i) {
        create += (i ? ", " : "") + spalten[i] + " " + kTypen[i];
    }
    create += " )";
    if (!db->Ausfuehren(create, &f)) {
        if (fragen.anlegenFehler)
            *fragen.anlegenFehler = DbFehlerText(f);
        if (!fragen.ueberschreiben || !fragen.ueberschreiben(tabelle))
            return 0;
        if (!db->Ausfuehren("drop table " + tab, &f) || !db->Ausfuehren(create, &f)) {
            *meldung = DbFehlerText(f);
            return 0;
        }
    }
    std::string insert = "INSERT INTO " + tab + " (";
    for (std::size_t i = 0; i < 9; ++i)
        insert += (i ? ", " : "") + spalten[i];
    insert += ") VALUES(?,?,?,?,?,?,?,?,?)";
    if (!db->EinfuegenVorbereiten(
            insert, std::vector<DbParameter>(std::begin(kParameter), std::end(kParameter)), &f)) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    const std::size_t anzahl = daten.Anzahl;
    for (std::size_t i = 0; i < anzahl && i < GebDaten::kKapazitaet; ++i) {
        const GebSatz& s = daten.Satz[i];
        if (s.Tln < 255 && !db->ZeileEinfuegen(GebExportZeile(s), &f)) {
            *meldung = DbFehlerText(f);
            return 0;
        }
        if (fragen.fortschritt)
            fragen.fortschritt(i + 1, anzahl);
    }
    if (!db->Bestaetigen(&f)) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    return 1;
}

} // namespace kalvoran
