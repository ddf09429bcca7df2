/*
 * Turns the ini file into a Grundeinst and back. LoadGrundeinst walks SettingsTable through
 * ReadEntry, then derives the fields that depend on loaded values and fills the provider table;
 * SaveGrundeinst goes the other way through StoredValues and EntryText. The saving functions load
 * the file first and set keys in that copy, so they start from its current content. The system
 * currency is state shared within this unit and has to be set before a load to take effect.
 * Smaller functions build the file's path and handle window placements and phone book names.
 */
#include "settings/SettingsFile.h"

#include <algorithm>

#include "base/ProgramPath.h"
#include "base/StringTable.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsTable.h"

namespace kalvoran {
namespace {

constexpr std::size_t kPathMax = Grundeinst::kPathMax;
constexpr std::size_t kKeyNamesMax = 3960; // provider key names, with a terminator each
constexpr std::size_t kProviderValueMax = 197;

// The position is the index into TelbImpExpNames::names, so moving a key here changes which name
// TabellenName() returns.
const char* const kTelbNameKeys[TelbImpExpNames::kCount] = {
    "TabellenName", "Bezeichnung", "Firma",         "Abteilung", "Name", "Vorname",  "Strasse",
    "Plz",          "Ort",         "Telefonnummer", "Faxnummer", "Kwz",  "Kommentar"};

// The system locale's currency: one fact of the platform, found once at
// start-up.
std::string& SystemCurrency() {
    static std::string symbol;
    return symbol;
}

std::string InProgramDirectory(std::string_view name) {
    std::string path;
    ProgramPath(path, name);
    return path;
}

// Joins lambdas into one visitor for std::visit. A lambda with an exact parameter type wins over
// the generic one, so the auto branch is left with the integer members.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

std::string JoinColumns(std::span<const int> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// Reads one table entry into its field. The kind of member held in e.field picks the branch;
// number() runs for integer members alone, so text defaults are not parsed.
void ReadEntry(Grundeinst& s, const ProfileFile& ini, const SettingEntry& e) {
    const std::string def = e.inProgramDirectory ? InProgramDirectory(e.def) : std::string(e.def);
    auto number = [&]() {
        const std::uint32_t fallback = ParseProfileNumber(def, 0);
        std::uint32_t v = e.kind == SettingKind::Signed32
                              ? ParseProfileNumber(ini.GetString(e.section, e.key, "", e.maxChars), fallback)
                              : ini.GetInt(e.section, e.key, fallback);
        // Masked first, then checked: AnrlGek keeps 0xFF, so a stored 257 loads as 1. TelbAnsicht
        // allows 40204 to 40205, so 40300 loads as its default 40205.
        v &= e.mask;
        return v < e.min || v > e.max ? fallback : v;
    };
    std::visit(
        Overloaded{
            [&](std::string Grundeinst::*m) { s.*m = ini.GetString(e.section, e.key, def, e.maxChars); },
            [&](SettingText f) { f(s) = ini.GetString(e.section, e.key, def, e.maxChars); },
            [&](SettingColumns f) {
                const std::span<int> c = f(s);
                // A short list leaves the entries behind it as they were, and the bounds below are
                // checked on those too. With the bound {7, 7} of TlnGebColum, a 9 or a -1 at index
                // 7 becomes 7. A bound with index -1 is unused.
                ReadNumberList(ini.GetString(e.section, e.key, def, e.maxChars), c.data(), c.size());
                for (const ColumnBound& b : e.bounds) {
                    if (b.index >= 0 && static_cast<std::size_t>(b.index) < c.size() &&
                        (c[b.index] < 0 || c[b.index] > b.max))
                        c[b.index] = b.max;
                }
            },
            [&](auto Grundeinst::*m) {
                // Narrowing comes after the range check and keeps the low bits: in an 8-bit field
                // 300 becomes 44.
                s.*m = static_cast<std::remove_reference_t<decltype(s.*m)>>(number());
            },
        },
        e.field);
}

std::string EntryText(const Grundeinst& settings, const SettingEntry& e) {
    // The table's accessors hand out references for loading; here they are only read.
    Grundeinst& s = const_cast<Grundeinst&>(settings);
    return std::visit(Overloaded{
                          [&](std::string Grundeinst::*m) { return s.*m; },
                          [&](SettingText f) { return f(s); },
                          [&](SettingColumns f) { return JoinColumns(f(s)); },
                          [&](auto Grundeinst::*m) {
                              // Widened to 32 bits so that the signed kind can turn 0xFFFFFFFF
                              // back into "-1".
                              const std::uint32_t v = s.*m;
                              return e.kind == SettingKind::Signed32
                                         ? std::to_string(static_cast<std::int32_t>(v))
                                         : std::to_string(v);
                          },
                      },
                      e.field);
}

// Rebuilds the provider table from the file. All slots are emptied first, so entries gone from the
// file do not linger; accepted ones are packed from slot 0 without gaps.
void FillProviders(Grundeinst& s, const ProfileFile& ini) {
    for (auto& p : s.Provider)
        p = ProviderEintrag();
    std::size_t used = 0; // characters of the key-name list, terminators included
    std::size_t filled = 0;
    for (const std::string& name : ini.KeyNames("Provider")) {
        if (filled >= Grundeinst::kProviders)
            break;
        // Names skipped below count too: a 9-character name uses 10 of the 3960. The name that
        // passes the limit ends the reading.
        used += name.size() + 1;
        if (used > kKeyNamesMax)
            break;
        if (name.size() > Grundeinst::kProviderNameMax)
            continue;
        const std::string value = ini.GetString("Provider", name, "", kProviderValueMax);
        // "0190|Auskunft|" gives the number "0190" and the comment "Auskunft". Without a bar the
        // whole value is the number and the comment stays empty; text behind a second bar is
        // dropped.
        const std::size_t bar = value.find('|');
        std::string number = value.substr(0, bar);
        std::string comment;
        if (bar != std::string::npos) {
            comment = value.substr(bar + 1);
            comment = comment.substr(0, comment.find('|'));
        }
        if (number.size() > Grundeinst::kProviderNumberMax)
            number.resize(Grundeinst::kProviderNumberMax);
        if (comment.size() > Grundeinst::kProviderCommentMax)
            comment.resize(Grundeinst::kProviderCommentMax);
        s.Provider[filled++] = {name, number, comment};
    }
}

// Deletes the section before writing, because setting keys alone would leave removed providers in
// the file. Slots without a name count as free.
void WriteProviders(const Grundeinst& s, ProfileFile& ini) {
    ini.DeleteSection("Provider");
    for (const auto& p : s.Provider) {
        if (!p.Name.empty())
            ini.Set("Provider", p.Name, p.Nummer + "|" + p.Kommentar + "|");
    }
}

} // namespace

std::string IniFileNameFromCommandLine(std::string_view arguments) {
    std::size_t i = 0;
    while (i < arguments.size() && arguments[i] == ' ')
        ++i;
    // The size check keeps arguments[i + 1] in range for an empty line or a lone "-". A bare "-c"
    // passes it and gives an empty name; "-cTest.ini" gives "Test.ini".
    if (i + 1 < arguments.size() && (arguments[i] == '-' || arguments[i] == '/') && arguments[i + 1] == 'c')
        return std::string(arguments.substr(i + 2));
    return "Kalvoran.ini";
}

std::string IniFileNameFromArguments(const std::vector<std::string>& arguments) {
    std::string line;
    // Joining restores a name that was split at its blanks: "-cMy" and "File.ini" give "My
    // File.ini".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += arguments[i];
    }
    return IniFileNameFromCommandLine(line);
}

std::string IniPath(std::string_view fileName) {
    std::string path = IniDirectory();
    path += fileName;
    if (path.size() > kPathMax)
        path.resize(kPathMax);
    return path;
}

void SetSystemCurrency(std::string symbol) {
    SystemCurrency() = std::move(symbol);
}

Grundeinst LoadGrundeinst(const std::string& iniPath) {
    ProfileFile ini;
    ini.Load(iniPath);
    Grundeinst s;
    s.IniPath = iniPath;

    // The fields from here to TipFile have no entry in SettingsTable, so they are set by hand.
    s.LinkOpen = 0;
    s.OpDlg = nullptr;
    s.FwzKz.clear();
    s.AccessDriver = 0;
    s.LinkId = 0;
    s.TipFile = InProgramDirectory("Kalvoran.Tip");

    // The table comes before the lines behind the loop, which need its fields: a ComPort of 0
    // gives the name "COM1".
    for (const SettingEntry& e : SettingsTable())
        ReadEntry(s, ini, e);
    UpdateLinkChecksumBase(s);
    s.ComName = FormatText("COM%d", s.ComPort + 1);
    UpdateDdeMode(s);

    // The locale's symbol; where it names none (a job without LANG) the
    // user's stored entry holds, and "EUR" only when neither exists: "DM"
    // would put a wrong currency on every print and export.
    std::string currency = SystemCurrency();
    // Read again with an empty default: for a missing key the table has already put "DM" into
    // sCurrency, so that field cannot show whether the file held one.
    if (currency.empty())
        currency = ini.GetString("Init", "sCurrency", "", Grundeinst::kCurrencyMax);
    if (currency.size() > Grundeinst::kCurrencyMax)
        currency.resize(Grundeinst::kCurrencyMax);
    s.sCurrency = currency.empty() ? std::string("EUR") : currency;

    FillProviders(s, ini);
    // German spreadsheets split at ";" and read a file without byte-order mark
    // as Windows-1252; an empty value keeps the plain comma form.
    s.CsvTrenner = ini.GetString("Init", "CsvTrenner", ";", 8);
    return s;
}

std::vector<StoredValue> StoredValues(const Grundeinst& s) {
    std::vector<StoredValue> v;
    for (const SettingEntry& e : SettingsTable())
        v.push_back({e.section, e.key, EntryText(s, e)});
    for (const auto& p : s.Provider) {
        if (!p.Name.empty())
            v.push_back({"Provider", p.Name, p.Nummer + "|" + p.Kommentar + "|"});
    }
    return v;
}

bool SaveGrundeinst(const Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    for (const auto& value : StoredValues(s)) {
        // Provider values are left to WriteProviders, which has to clear the section first.
        if (value.section != "Provider")
            ini.Set(value.section, value.key, value.value);
    }
    WriteProviders(s, ini);
    return ini.Save(s.IniPath);
}

void LoadProviders(Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    FillProviders(s, ini);
}

bool SaveProviders(const Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    WriteProviders(s, ini);
    return ini.Save(s.IniPath);
}

// Changes one key of the file as it stands on disk; unsaved changes in a Grundeinst are not
// written with it.
bool SaveWindowPlacement(const std::string& iniPath, const std::string& key, const WindowRect& r) {
    ProfileFile ini;
    ini.Load(iniPath);
    ini.Set("Init", key, FormatText("%d,%d,%d,%d", r.width, r.height, r.left, r.top));
    return ini.Save(iniPath);
}

WindowRect FitOntoScreen(const WindowRect& window, const WindowRect& screen) {
    WindowRect r = window;
    // The size is cut before the position is clamped, so that the upper limit is not below the
    // lower one, which std::clamp requires. On a screen with left 0 and width 1920, a window 800
    // wide at 1500 moves to 1120.
    r.width = std::min(r.width, screen.width);
    r.height = std::min(r.height, screen.height);
    r.left = std::clamp(r.left, screen.left, screen.left + screen.width - r.width);
    r.top = std::clamp(r.top, screen.top, screen.top + screen.height - r.height);
    return r;
}

WindowRect RestoreWindowPlacement(const std::string& iniPath, const std::string& key) {
    ProfileFile ini;
    ini.Load(iniPath);
    const std::string text = ini.GetString("Init", key, "0,0,0,0", 29);
    int values[4] = {0, 0, 0, 0};
    const std::size_t n = ReadNumberList(text, values, 4);
    WindowRect r;
    if (n >= 1)
        r.width = values[0];
    if (n >= 2)
        r.height = values[1];
    // The position counts as a pair: "800,600,10" gives the size and leaves left and top at 0.
    // Fitting the result to the screen is a separate step, FitOntoScreen.
    if (n >= 4) {
        r.left = values[2];
        r.top = values[3];
    }
    return r;
}

TelbImpExpNames ReadTelbImpExpNames(const std::string& iniPath) {
    ProfileFile ini;
    ini.Load(iniPath);
    TelbImpExpNames names;
    for (std::size_t i = 0; i < TelbImpExpNames::kCount; ++i) {
        // A column without an entry falls back to its own key, so a missing "Ort" gives "Ort"; the
        // table name has a default of its own.
        const char* def = i == 0 ? "Telefonbuch" : kTelbNameKeys[i];
        names.names[i] = ini.GetString("TelbImpExpNames", kTelbNameKeys[i], def, TelbImpExpNames::kMax);
    }
    return names;
}

} // namespace kalvoran
