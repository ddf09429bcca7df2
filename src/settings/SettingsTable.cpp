/*
 * Holds the table that ties ini keys to fields of Grundeinst, with their defaults and limits, and
 * applies those defaults. Loading and saving iterate over it through SettingsTable, and the kind
 * and member in a row decide how its value is converted. The place of a row fixes where its value
 * comes in the writing order. Array elements and whole column arrays are reached through small
 * accessor functions. ReadNumberList is the parser shared by the column lists and the window
 * placements.
 */
#include "settings/SettingsTable.h"

#include "base/ProgramPath.h"
#include "settings/ProfileFile.h"

namespace kalvoran {
namespace {

constexpr std::size_t kPath = Grundeinst::kPathMax;
constexpr std::size_t kNumberText = 78; // 32-bit values read as text

template <std::size_t I> std::string& CityPlus(Grundeinst& s) {
    return s.CityPlusRnr[I];
}
template <std::size_t I> std::string& PrnMask(Grundeinst& s) {
    return s.PrnMaskFileName[I];
}
// The span takes its length from the member array, and ReadNumberList gets that length as its
// count: an array of eight takes eight numbers and the rest of the text is ignored.
template <auto Member> std::span<int> ColumnsOf(Grundeinst& s) {
    return std::span<int>(s.*Member);
}

using G = Grundeinst;
using K = SettingKind;

// In the order SaveGrundeinst writes them.
constexpr SettingEntry kTable[] = {
    {"Files", "Telbook", K::Text, &G::Telbook, "", kPath},
    {"Files", "GebFile", K::Text, &G::GebFile, "", kPath},
    {"Files", "AnrFile", K::Text, &G::AnrFile, "", kPath},
    {"Files", "AvonFile", K::Text, &G::AvonFile, "", kPath},
    {"Files", "ProjectFile", K::Text, &G::ProjectFile, "", kPath},
    {"Files", "IntTlnFile", K::Text, &G::IntTlnFile, "", kPath},
    {"Files", "WorkPath", K::Text, &G::WorkPath, "daten/", kPath, true},
    {"Files", "PrnMaskFileName1", K::Text, &PrnMask<0>, "daten/DienstNst.Txt", kPath, true},
    {"Files", "PrnMaskFileName2", K::Text, &PrnMask<1>, "daten/PrivatNst.Txt", kPath, true},
    {"Files", "PrnMaskFileName3", K::Text, &PrnMask<2>, "daten/SonderNst.Txt", kPath, true},
    {"Files", "PrnMaskFileName4", K::Text, &PrnMask<3>, "daten/PrivatSum.Txt", kPath, true},
    {"Files", "PrnMaskFileName5", K::Text, &PrnMask<4>, "daten/DienstSum.Txt", kPath, true},
    {"Init", "EigeneOkz", K::Text, &G::EigeneOkz, "", Grundeinst::kCodeMax},
    {"Init", "EigeneLkz", K::Text, &G::EigeneLkz, "", Grundeinst::kCodeMax},
    {"Init", "sCurrency", K::Text, &G::sCurrency, "DM", Grundeinst::kCurrencyMax},
    {"Init", "AnlSwVersion", K::Number, &G::AnlSwVersion, "50"},
    {"CityPlus", "CityPlusRnr1", K::Text, &CityPlus<0>, "", Grundeinst::kCityPlusMax},
    {"CityPlus", "CityPlusRnr2", K::Text, &CityPlus<1>, "", Grundeinst::kCityPlusMax},
    {"CityPlus", "CityPlusRnr3", K::Text, &CityPlus<2>, "", Grundeinst::kCityPlusMax},
    {"CityPlus", "CityPlusRnr4", K::Text, &CityPlus<3>, "", Grundeinst::kCityPlusMax},
    {"CityPlus", "CityPlusRnr5", K::Text, &CityPlus<4>, "", Grundeinst::kCityPlusMax},
    {"Com", "ComPort", K::Number, &G::ComPort, "0"},
    {"Com", "Baudrate", K::Number, &G::Baudrate, "2"},
    {"Com", "DdeOn", K::Number, &G::DdeOn, "0"},
    {"Toolbar", "TbFlags", K::Signed32, &G::TbFlags, "1417675009", kNumberText},
    {"Toolbar", "ShowBar", K::Number, &G::ShowBar, "1"},
    {"Toolbar", "Text", K::Number, &G::Text, "1"},
    {"Toolbar", "IconsFlat", K::Number, &G::IconsFlat, "0"},
    {"Init", "Init", K::Number, &G::Init, "0"},
    {"Init", "PTTFaktor", K::Number, &G::PTTFaktor, "121"},
    {"Init", "AnrlGek", K::Number, &G::AnrlGek, "0", 0, false, 0xFFu},
    {"Init", "TipOfDay", K::Number, &G::TipOfDay, "1"},
    {"Init", "TipOfDayNr", K::Number, &G::TipOfDayNr, "0"},
    {"Init", "GebAutosave", K::Number, &G::GebAutosave, "1"},
    {"Init", "AsciiTrenner", K::Number, &G::AsciiTrenner, "59"},
    {"Init", "TlnGebFlags", K::Number, &G::TlnGebFlags, "65535"},
    {"Init", "TelbFlags", K::Number, &G::TelbFlags, "65535"},
    {"Init", "TlnGebSort", K::Number, &G::TlnGebSort, "0"},
    {"Init", "AnlVernetzt", K::Number, &G::AnlVernetzt, "0"},
    {"Init", "TelbAnsicht", K::Number, &G::TelbAnsicht, "40205", 0, false, 0xFFFFFFFFu, {}, 40204, 40205},
    {"Init", "AnrlColum", K::Columns, &ColumnsOf<&G::AnrlColum>, "0,1,2,3,4,5", 29},
    {"Init", "AnrlViewLengths", K::Columns, &ColumnsOf<&G::AnrlViewLengths>, "-1,-1,-1,-1,-1,-1", 29},
    {"Init",
     "TlnGebColum",
     K::Columns,
     &ColumnsOf<&G::TlnGebColum>,
     "0,1,2,3,4,5,6,7",
     29,
     false,
     0xFFFFFFFFu,
     {{7, 7}}},
    {"Init", "TlnGebViewLengths", K::Columns, &ColumnsOf<&G::TlnGebViewLengths>, "-1,-1,-1,-1,-1,-1,-1,-1",
     29},
    // The default is longer than what is read: "0,1,...,12," gives 0..12.
    {"Init",
     "TelbColum",
     K::Columns,
     &ColumnsOf<&G::TelbColum>,
     "0,1,2,3,4,5,6,7,8,9,10,11,12,13",
     29,
     false,
     0xFFFFFFFFu,
     {{11, 11}, {12, 12}}},
    {"Init", "TelbViewLengths", K::Columns, &ColumnsOf<&G::TelbViewLengths>,
     "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1", 59},
    // Not an original key: the masking of dialled numbers, 0 = off.
    {"Init", "RufnummerKuerzen", K::Signed32, &G::ShortenRufnummer, "0", kNumberText},
    {"Init", "DoppeltLesen", K::Number, &G::DoppeltLesen, "0", 0, false, 0xFFFFFFFFu, {}, 0, 1},
};

// Picks the lambda for std::visit in ApplySettingDefaults. Exact parameter types win over the auto
// branch, which receives the integer members.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

// The span points to a constexpr array, so it stays valid for the whole run and can be used during
// static initialisation.
std::span<const SettingEntry> SettingsTable() {
    return kTable;
}

// Walks the text with one position. For "3, -1,x" and a count of 3 it stores 3 and -1 and returns
// 2, because x has no digits. An empty text returns 0.
std::size_t ReadNumberList(std::string_view text, int* values, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // The comma must follow the number directly: in "1 ,2" the blank ends the list after
            // one number. Blanks are skipped just in front of a number.
            if (pos >= text.size() || text[pos] != ',')
                return i;
            ++pos;
        }
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        // start includes the sign and digits does not, so a lone "-" counts as no number and
        // leaves values[i] untouched.
        const std::size_t start = pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        const std::size_t digits = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        if (pos == digits)
            return i;
        // The cast brings a wrapped 32-bit value back to a negative int: 0xFFFFFFFF becomes -1.
        values[i] = static_cast<int>(ParseProfileNumber(text.substr(start, pos - start), 0));
    }
    return count;
}

// Works without a file. Mask, min, max and bounds are not applied here, so a default in the table
// has to satisfy its own limits, as 40205 does for TelbAnsicht with 40204 to 40205.
void ApplySettingDefaults(Grundeinst& s, bool programDirectory) {
    for (const SettingEntry& e : kTable) {
        std::string text = e.def;
        if (e.inProgramDirectory) {
            if (programDirectory)
                ProgramPath(text, e.def);
            else
                text.clear();
        }
        // Repeats the cut made when reading, so the result matches a load without the key. The 31
        // characters of TelbColum shrink to 29, ending in "12,": 13 numbers are read and an entry
        // behind them keeps its value.
        if (e.kind == SettingKind::Columns && text.size() > e.maxChars)
            text.resize(e.maxChars);
        // Computed for each kind but used by the integer branch alone; for texts and lists the
        // result is ignored.
        const std::uint32_t number = ParseProfileNumber(text, 0);
        std::visit(Overloaded{
                       [&](std::string Grundeinst::*m) { s.*m = text; },
                       [&](SettingText f) { f(s) = text; },
                       [&](SettingColumns f) {
                           const std::span<int> c = f(s);
                           ReadNumberList(text, c.data(), c.size());
                       },
                       [&](auto Grundeinst::*m) {
                           // Narrowed to the member's width in the same way as ReadEntry does it,
                           // so a default gives the same value on both paths.
                           s.*m = static_cast<std::remove_reference_t<decltype(s.*m)>>(number);
                       },
                   },
                   e.field);
    }
}

} // namespace kalvoran
