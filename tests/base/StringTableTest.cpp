/*
 * Checks the table that maps numeric ids to the program's Windows-1252 texts, and the printf-style
 * formatting built on it. LoadStr gives the text with its placeholders unfilled, or an empty
 * string for an unknown id. FormatId uses the text of an id as the format, while FormatText is
 * given the format itself.
 */
#include "base/StringTable.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

TEST(StringTable, HoldsTheProgramsTexts) {
    struct Case {
        int id;
        const char* text; // Windows-1252
    };
    // Some literals are split because a hex escape swallows all hex digits after it: \xF6 followed
    // directly by the c of "chten" would be read as one number.
    const Case cases[] = {
        {40080, "Fehler"},
        {40081, "Info"},
        {40019, "M\xF6"
                "chten Sie die \xC4nderungen in <%s >speichern"},
        {40018, "Soll die bereits existierende Datei <%s> ersetzt werden ?"},
        {40083, "Telefonbuch wurde ge\xE4ndert\n\xC4nderungen speichern ?"},
        {40089, "Alle Datens\xE4tze au\xDF"
                "erhalb des Filterbreiches\nFilter neu definieren ?"},
        {40096, "       Tln     Datum    Uhrzeit     Amtsrufnummer            Anz "},
        {40115, "\"Rufnummer bereits im Telefonbuch vorhanden!\nEintrag gel\xF6scht.\""},
        {40229, "Lesen der Geb\xFChrendatens\xE4tze aus der TK-Anlage"},
        {40043, "Port\nNebenstelle\nProjekt\nDatum   Uhrzeit\nDauer\nAmtsrufnummer\nBetrag\nEinheiten"},
        {3171, "Liste als Sammelanrufliste oder Detailiert"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadStr(c.id), c.text) << c.id;
}

TEST(StringTable, EveryIdOnceAndUnknownIdsEmpty) {
    EXPECT_FALSE(StringTableHasDuplicates());
    EXPECT_GT(StringTableSize(), 100u);
    EXPECT_EQ(LoadStr(12345), "");
    // The second argument limits the length, here to two characters of "Info".
    EXPECT_EQ(LoadStr(40081, 2), "In");
}

TEST(StringTable, FormatsWithCutFormat) {
    EXPECT_EQ(FormatId(40003, 17), "17 Eintr\xE4ge");
    EXPECT_EQ(FormatId(40012, 0x2A), "Teilnehmer: 2A");
    // 40272 is longer than a format may be: only its first 119 characters count.
    const std::string cut = FormatId(40272);
    EXPECT_EQ(cut.size(), 119u);
    EXPECT_EQ(cut, LoadStr(40272).substr(0, 119));
    EXPECT_EQ(FormatText("%2d:%02d", 7, 5), " 7:05");
}

} // namespace
} // namespace kalvoran
