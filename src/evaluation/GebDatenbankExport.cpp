/*
 * Writes charge records from a GebDaten container into a newly created database table inside one
 * transaction. GebDatenbankExportieren checks the table name, opens the database, creates the
 * table, asking before it replaces one, then turns records into rows with GebExportZeile and
 * inserts them. SQLite gets blocks of rows per statement, other drivers single rows. A return
 * before the commit leaves the work uncommitted, and the connection's release undoes it.
 */
#include "evaluation/GebDatenbankExport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/StringTable.h"
#include "data/GebDaten.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "phonebook/TelbDatenbank.h"

namespace kalvoran {
namespace {

// The names, kTypes, kParameter and the values from GebExportZeile are matched by position; a new
// or moved column must change in all four, and in the literal 9s and placeholders below.
constexpr const char* kSpalten[] = {"Summe",   "Dauer", "Projekt", "Tln",      "Datum",
                                    "Uhrzeit", "Port",  "Msn",     "Rufnummer"};
// Integers, or texts of this many characters.
constexpr const char* kTypes[] = {"integer", "integer", "integer", "text(3)", "text(10)",
                                  "text(6)", "integer", "integer", "text(24)"};
const DbParameter kParameter[] = {{false, 0}, {false, 0}, {false, 0}, {true, 3}, {true, 10},
                                  {true, 6},  {false, 0}, {false, 0}, {true, 25}};

// Formats with two values leave c unused, which snprintf permits; the result is cut at 31
// characters.
std::string Text(const char* format, int a, int b, int c = 0) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, format, a, b, c);
    return puffer;
}

// Rows of one multi-row INSERT: 900 parameters, within every SQLite's limit.
constexpr std::size_t kRowsPerStatement = 100;

} // namespace

std::string TakeExpTabName(const std::string& eingabe) {
    return eingabe.substr(0, kExpTabNameMax);
}

std::vector<DbValue> GebExportZeile(const GebSatz& s) {
    std::vector<DbValue> w(9);
    // An unknown amount (0xFFFFFFFF) goes out as -1, the same bits read signed.
    w[0].number = static_cast<std::int32_t>(s.Betrag);
    w[1].number = static_cast<std::int32_t>(s.Dauer);
    w[2].number = s.Projekt;
    // Two hexadecimal digits: 10 becomes "0A".
    w[3].text = Text("%02X", s.Tln, 0);
    w[4].text = Text("%02d.%02d.%02d", s.Tag, s.Monat, s.Jahr);
    w[5].text = Text("%02d:%02d", s.Stunde, s.Minute);
    w[6].number = s.Port;
    w[7].number = s.Msn;
    // Handed to people like every other output: masked as set.
    w[8].text = ShortenRufnummer(RufnummerText(s.Nummer));
    return w;
}

int GebDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                            const std::string& tabelle, const GebDaten& daten, const GebExportPrompts& fragen,
                            std::string* message) {
    // Cleared first, so a declined replacement returns 0 with an empty message.
    message->clear();
    std::string tab;
    // A table name cannot be bound as a parameter, so the statements below are built from tab, the
    // form SqlName yields, not from the raw name.
    if (!SqlName(tabelle, &tab)) {
        *message = FormatId(40360, tabelle.c_str());
        return 0;
    }
    auto db = OpenForExport(system, treiber, pfad, message);
    if (!db)
        return 0;
    DbFehler f;
    // Until the commit an old table stands; releasing the connection
    // without it rolls everything back.
    db->BeginTransaction();
    std::string spalten[9];
    for (std::size_t i = 0; i < 9; ++i)
        SqlName(kSpalten[i], &spalten[i]);
    std::string create = "create table " + tab + "(";
    for (std::size_t i = 0; i < 9; ++i) {
        create += (i ? ", " : "") + spalten[i] + " " + kTypes[i];
    }
    create += " )";
    // A failed creation is the sign of an existing table; its text goes to createError before the
    // question is asked.
    if (!db->Execute(create, &f)) {
        if (fragen.createError)
            *fragen.createError = DbFehlerText(f);
        // A missing overwrite callback counts as a refusal.
        if (!fragen.overwrite || !fragen.overwrite(tabelle))
            return 0;
        if (!db->Execute("drop table " + tab, &f) || !db->Execute(create, &f)) {
            *message = DbFehlerText(f);
            return 0;
        }
    }
    std::string insert = "INSERT INTO " + tab + " (";
    for (std::size_t i = 0; i < 9; ++i)
        insert += (i ? ", " : "") + spalten[i];
    insert += ") VALUES(?,?,?,?,?,?,?,?,?)";
    const std::size_t anzahl = daten.Anzahl;
    // Keeps the loops inside the Satz array even if Anzahl exceeds its capacity.
    const std::size_t ende = std::min<std::size_t>(anzahl, GebDaten::kCapacity);
    std::size_t zeilen = 0;
    // Must use the same test as the insert loop: a count too high would leave the last block
    // unfilled and its rows unwritten.
    for (std::size_t i = 0; i < ende; ++i)
        zeilen += daten.Satz[i].Tln < 255;
    // The SQLite driver compiles a prepared INSERT anew at every execution
    // (parameter arrays too): there, rows go in a hundred to one statement,
    // in the same order, and the rest one by one. Other drivers keep the
    // prepared single-row INSERT.
    const std::size_t jeAnweisung = treiber.art == DbTreiber::SQLite3 ? kRowsPerStatement : 1;
    // 250 rows give 2 blocks of 100 and leave 50 single rows; below 100 rows there are no blocks.
    std::size_t bloecke = jeAnweisung > 1 ? zeilen / jeAnweisung : 0;
    // Prepares an INSERT for n rows. The base text already holds the first group of placeholders,
    // so the loop adds n - 1, with the parameter descriptions growing in step.
    auto vorbereiten = [&](std::size_t n) {
        std::string sql = insert;
        std::vector<DbParameter> parameter(std::begin(kParameter), std::end(kParameter));
        for (std::size_t k = 1; k < n; ++k) {
            sql += ",(?,?,?,?,?,?,?,?,?)";
            parameter.insert(parameter.end(), std::begin(kParameter), std::end(kParameter));
        }
        return db->PrepareInsert(sql, parameter, &f);
    };
    if (!vorbereiten(bloecke > 0 ? jeAnweisung : 1)) {
        *message = DbFehlerText(f);
        return 0;
    }
    std::vector<DbValue> werte;
    std::size_t gemeldet = 0;
    // Reports up to record bis, one call per record, and remembers how far it got. Skipped records
    // count too, as the total is the container's Anzahl.
    auto melden = [&](std::size_t bis) {
        for (; gemeldet < bis; ++gemeldet) {
            if (fragen.progress)
                fragen.progress(gemeldet + 1, anzahl);
        }
    };
    for (std::size_t i = 0; i < ende; ++i) {
        const GebSatz& s = daten.Satz[i];
        if (s.Tln < 255) {
            std::vector<DbValue> zeile = GebExportZeile(s);
            werte.insert(werte.end(), std::make_move_iterator(zeile.begin()),
                         std::make_move_iterator(zeile.end()));
            // Worked out anew for each row, because bloecke falls to 0 after the last full block.
            const std::size_t voll = bloecke > 0 ? jeAnweisung : 1;
            if (werte.size() == voll * 9) {
                if (!db->ZeileEinfuegen(werte, &f)) {
                    *message = DbFehlerText(f);
                    return 0;
                }
                werte.clear();
                // After the last block the statement is prepared again for one row, so the
                // remainder goes out row by row and werte ends empty.
                if (bloecke > 0 && --bloecke == 0 && !vorbereiten(1)) {
                    *message = DbFehlerText(f);
                    return 0;
                }
            }
        }
        // While a block is still filling, its records wait; they are reported together once the
        // statement has gone through.
        if (werte.empty())
            melden(i + 1);
    }
    if (!db->Commit(&f)) {
        *message = DbFehlerText(f);
        return 0;
    }
    return 1;
}

} // namespace kalvoran
