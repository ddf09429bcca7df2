/*
 * Moves the program's settings between the ini file and a Grundeinst object. LoadGrundeinst reads
 * the keys with a default for each, and StoredValues turns the object back into section, key and
 * text triples, which SaveGrundeinst writes. A key read by the one must be spelled the same in the
 * other, or its value is lost at the next start. Providers, window rectangles and phone book
 * column names have functions of their own. The savers here read the file afresh, change their
 * part and write it back, so no ProfileFile outlives a call.
 */
#include "shell/settings/SettingsFile.h"

#include "shell/settings/ProfileFile.h"
#include "shell/util/ProgramPath.h"
#include "shell/util/StringTable.h"

namespace kalvoran {
namespace {

constexpr std::size_t kPathMax = Grundeinst::kPathMax;
constexpr std::size_t kNumberMax = 78;      // 32-bit values read as text
constexpr std::size_t kKeyNamesMax = 3960;  // provider key names, with a terminator each
// Enough for what WriteProviders produces within the field limits: 8 characters of number, 127 of
// comment and two bars make 137.
constexpr std::size_t kProviderValueMax = 197;

// Entry i is the default of key PrnMaskFileName(i + 1), relative to the program directory.
const char* const kPrnMaskDefaults[5] = {"daten/DienstNst.Txt", "daten/PrivatNst.Txt", "daten/SonderNst.Txt",
                                         "daten/PrivatSum.Txt", "daten/DienstSum.Txt"};
// The order is the index order of TelbImpExpNames::names. Each text is the ini key and, except for
// the first, its own default too.
const char* const kTelbNameKeys[TelbImpExpNames::kCount] = {
    "TabellenName", "Bezeichnung", "Firma",         "Abteilung", "Name", "Vorname",  "Strasse",
    "Plz",          "Ort",         "Telefonnummer", "Faxnummer", "Kwz",  "Kommentar"};

// Created at the first call, so SetSystemCurrency may run at any point of start-up, but it has to
// come before LoadGrundeinst, which copies the symbol.
std::string& SystemCurrency() {
    static std::string symbol;
    return symbol;
}

std::string InProgramDirectory(std::string_view name) {
    std::string path;
    ProgramPath(path, name);
    return path;
}

// Reads numbers the way sscanf("%d,%d,...") does: numbers separated by single
// commas, stopping at the first that cannot be read. Returns how many were
// read; the entries behind them are left as they are.
std::size_t ReadNumberList(std::string_view text, int* values, std::size_t count) {
    // With count 4, "3, 5,x" stores 3 and 5 and returns 2; values[2] and values[3] stay. Blanks
    // are skipped in front of a number but not in front of a comma, so "3 ,5" ends after the 3.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',')
                return i;
            ++pos;
        }
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        const std::size_t start = pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        const std::size_t digits = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        // No digit was found; a sign standing alone is no number either.
        if (pos == digits)
            return i;
        values[i] = static_cast<int>(ParseProfileNumber(text.substr(start, pos - start), 0));
    }
    return count;
}

// A column list; entries the text does not hold keep their defaults.
template <std::size_t N>
void ReadColumns(const ProfileFile& ini, const char* key, std::array<int, N>& values, std::string_view def,
                 std::size_t maxChars) {
    // The returned count is not needed, because the array already holds its defaults: "120,80"
    // read into six view lengths gives 120,80,-1,-1,-1,-1.
    ReadNumberList(ini.GetString("Init", key, def, maxChars), values.data(), N);
}

// The counterpart of ReadNumberList: all N entries, a single comma between them and no blanks, as
// in "0,1,2".
template <std::size_t N>
std::string JoinColumns(const std::array<int, N>& values) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// Fills the table from the front in the order KeyNames gives, so free entries between providers
// close up after saving and loading.
void FillProviders(Grundeinst& s, const ProfileFile& ini) {
    // Without this, a reload that finds fewer providers would leave old ones at the end of the
    // table.
    for (auto& p : s.Provider)
        p = ProviderEintrag();
    std::size_t used = 0; // characters of the key-name list, terminators included
    std::size_t filled = 0;
    for (const std::string& name : ini.KeyNames("Provider")) {
        if (filled >= Grundeinst::kProviders)
            break;
        // Skipped names count as well, since the limit applies to the whole list of names: a name
        // of 40 characters uses 41 of the 3960.
        used += name.size() + 1;
        if (used > kKeyNamesMax)
            break;
        // An overlong name is skipped rather than cut, as it is the key its value is looked up by.
        if (name.size() > Grundeinst::kProviderNameMax)
            continue;
        const std::string value = ini.GetString("Provider", name, "", kProviderValueMax);
        // "12345|Text|" gives number "12345" and comment "Text". Without a bar the whole value is
        // the number and the comment stays empty; a missing second bar lets the comment run to the
        // end.
        const std::size_t bar = value.find('|');
        std::string number = value.substr(0, bar);
        std::string comment;
        if (bar != std::string::npos) {
            comment = value.substr(bar + 1);
            comment = comment.substr(0, comment.find('|'));
        }
        // The texts are Windows-1252, one byte per character, so cutting at a byte count never
        // splits a character.
        if (number.size() > Grundeinst::kProviderNumberMax)
            number.resize(Grundeinst::kProviderNumberMax);
        if (comment.size() > Grundeinst::kProviderCommentMax)
            comment.resize(Grundeinst::kProviderCommentMax);
        s.Provider[filled++] = {name, number, comment};
    }
}

void WriteProviders(const Grundeinst& s, ProfileFile& ini) {
    // The provider's name is its key. Setting the current entries alone would leave deleted or
    // renamed providers in the file.
    ini.DeleteSection("Provider");
    for (const auto& p : s.Provider) {
        if (!p.Name.empty())
            ini.Set("Provider", p.Name, p.Nummer + "|" + p.Kommentar + "|");
    }
}

} // namespace

// Looks only at the start of the line, after blanks. Everything behind "-c" or "/c" is the name,
// blanks included: "-cmy settings.ini" gives "my settings.ini". The c has to be lower case.
std::string IniFileNameFromCommandLine(std::string_view arguments) {
    std::size_t i = 0;
    while (i < arguments.size() && arguments[i] == ' ')
        ++i;
    if (i + 1 < arguments.size() && (arguments[i] == '-' || arguments[i] == '/') && arguments[i + 1] == 'c')
        return std::string(arguments.substr(i + 2));
    return "Kalvoran.ini";
}

// Joins the arguments with one blank each, so a file name split at its blanks becomes whole again.
// The program's own name must not be among them, as the switch is recognised only at the start.
std::string IniFileNameFromArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += arguments[i];
    }
    return IniFileNameFromCommandLine(line);
}

// Adds no separator of its own between directory and name, and cuts the result to 255 characters.
std::string IniPath(std::string_view fileName) {
    std::string path = IniDirectory();
    path += fileName;
    if (path.size() > kPathMax)
        path.resize(kPathMax);
    return path;
}

void SetSystemCurrency(std::string symbol) { SystemCurrency() = std::move(symbol); }

// Besides returning the object this sets the globals DdeMode and LinkChecksumBase, so loading a
// second file changes them for the whole program.
Grundeinst LoadGrundeinst(const std::string& iniPath) {
    ProfileFile ini;
    ini.Load(iniPath);
    Grundeinst s;
    s.IniPath = iniPath;

    s.LinkOpen = 0;
    s.OpDlg = nullptr;
    s.FwzKz.clear();
    s.AccessDriver = 0;
    s.LinkId = 0;
    s.TipFile = InProgramDirectory("Kalvoran.Tip");

    s.Telbook = ini.GetString("Files", "Telbook", "", kPathMax);
    s.GebFile = ini.GetString("Files", "GebFile", "", kPathMax);
    s.AnrFile = ini.GetString("Files", "AnrFile", "", kPathMax);
    s.AvonFile = ini.GetString("Files", "AvonFile", "", kPathMax);
    s.ProjectFile = ini.GetString("Files", "ProjectFile", "", kPathMax);
    s.IntTlnFile = ini.GetString("Files", "IntTlnFile", "", kPathMax);
    // The default ends with the separator that WorkPath must have; a stored path is taken as it
    // stands.
    s.WorkPath = ini.GetString("Files", "WorkPath", InProgramDirectory("daten/"), kPathMax);
    for (int i = 0; i < 5; ++i) {
        const std::string key = "PrnMaskFileName" + std::to_string(i + 1);
        s.PrnMaskFileName[i] = ini.GetString("Files", key, InProgramDirectory(kPrnMaskDefaults[i]), kPathMax);
    }

    s.EigeneOkz = ini.GetString("Init", "EigeneOkz", "", Grundeinst::kCodeMax);
    s.EigeneLkz = ini.GetString("Init", "EigeneLkz", "", Grundeinst::kCodeMax);
    s.sCurrency = ini.GetString("Init", "sCurrency", "DM", Grundeinst::kCurrencyMax);
    s.AnlSwVersion = static_cast<std::uint8_t>(ini.GetInt("Init", "AnlSwVersion", 50));
    // Has to follow the line that reads AnlSwVersion, from which the checksum constant is chosen.
    UpdateLinkChecksumBase(s);

    for (int i = 0; i < 5; ++i) {
        const std::string key = FormatText("%s%d", "CityPlusRnr", i + 1);
        s.CityPlusRnr[i] = ini.GetString("CityPlus", key, "", Grundeinst::kCityPlusMax);
    }

    s.ComPort = static_cast<std::uint8_t>(ini.GetInt("Com", "ComPort", 0));
    // ComPort counts from 0, so the stored value 0 becomes "COM1".
    s.ComName = FormatText("COM%d", s.ComPort + 1);
    s.Baudrate = static_cast<std::uint8_t>(ini.GetInt("Com", "Baudrate", 2));
    s.DdeOn = ini.GetInt("Com", "DdeOn", 0);
    UpdateDdeMode(s);

    s.AsciiTrenner = static_cast<std::uint8_t>(ini.GetInt("Init", "AsciiTrenner", 59));
    s.TlnGebFlags = static_cast<std::uint16_t>(ini.GetInt("Init", "TlnGebFlags", 65535));
    s.TelbFlags = static_cast<std::uint16_t>(ini.GetInt("Init", "TelbFlags", 65535));
    s.TlnGebSort = static_cast<std::uint16_t>(ini.GetInt("Init", "TlnGebSort", 0));
    s.AnlVernetzt = ini.GetInt("Init", "AnlVernetzt", 0);

    // Read as text because StoredValues writes this one value signed, so the file may hold a
    // negative number.
    s.TbFlags = ParseProfileNumber(ini.GetString("Toolbar", "TbFlags", "", kNumberMax), 1417675009u);
    s.ShowBar = ini.GetInt("Toolbar", "ShowBar", 1);
    s.Text = ini.GetInt("Toolbar", "Text", 1);
    s.IconsFlat = ini.GetInt("Toolbar", "IconsFlat", 0);

    s.Init = ini.GetInt("Init", "Init", 0);
    s.PTTFaktor = static_cast<std::uint16_t>(ini.GetInt("Init", "PTTFaktor", 121));
    // Keeps the low byte only: 257 in the file becomes 1.
    s.AnrlGek = ini.GetInt("Init", "AnrlGek", 0) & 0xFFu;
    s.TipOfDay = ini.GetInt("Init", "TipOfDay", 1);
    s.TipOfDayNr = static_cast<std::uint16_t>(ini.GetInt("Init", "TipOfDayNr", 0));
    s.GebAutosave = ini.GetInt("Init", "GebAutosave", 1);
    s.TelbAnsicht = ini.GetInt("Init", "TelbAnsicht", 40205);
    // HauptFenster runs this number as a command when the phone book is opened, so nothing but the
    // two views may get through.
    if (s.TelbAnsicht != 40204 && s.TelbAnsicht != 40205)
        s.TelbAnsicht = 40205;

    ReadColumns(ini, "AnrlColum", s.AnrlColum, "0,1,2,3,4,5", 29);
    ReadColumns(ini, "AnrlViewLengths", s.AnrlViewLengths, "-1,-1,-1,-1,-1,-1", 29);
    ReadColumns(ini, "TlnGebColum", s.TlnGebColum, "0,1,2,3,4,5,6,7", 29);
    // ReadNumberList accepts any number; a last column of 9 or -1 goes back to 7.
    if (s.TlnGebColum[7] < 0 || s.TlnGebColum[7] > 7)
        s.TlnGebColum[7] = 7;
    ReadColumns(ini, "TlnGebViewLengths", s.TlnGebViewLengths, "-1,-1,-1,-1,-1,-1,-1,-1", 29);
    ReadColumns(ini, "TelbColum", s.TelbColum, "0,1,2,3,4,5,6,7,8,9,10,11,12,13", 29);
    if (s.TelbColum[11] < 0 || s.TelbColum[11] > 11)
        s.TelbColum[11] = 11;
    if (s.TelbColum[12] < 0 || s.TelbColum[12] > 12)
        s.TelbColum[12] = 12;
    ReadColumns(ini, "TelbViewLengths", s.TelbViewLengths, "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1", 59);

    // The symbol given to SetSystemCurrency replaces the one read from the file above, cut to 4
    // characters; if none was set, "DM" is used.
    std::string currency = SystemCurrency();
    if (currency.size() > Grundeinst::kCurrencyMax)
        currency.resize(Grundeinst::kCurrencyMax);
    s.sCurrency = currency.empty() ? std::string("DM") : currency;

    FillProviders(s, ini);
    return s;
}

// Lists the values in a fixed order without touching the file. Fields marked as not stored are
// absent, and so are free provider entries.
std::vector<StoredValue> StoredValues(const Grundeinst& s) {
    std::vector<StoredValue> v;
    auto text = [&v](const char* section, std::string key, const std::string& value) {
        v.push_back({section, std::move(key), value});
    };
    // The parameter widens the 8-bit fields to a number, so AsciiTrenner is written as 59 and not
    // as a semicolon.
    auto number = [&text](const char* section, const char* key, std::uint32_t value) {
        text(section, key, std::to_string(value));
    };
    text("Files", "Telbook", s.Telbook);
    text("Files", "GebFile", s.GebFile);
    text("Files", "AnrFile", s.AnrFile);
    text("Files", "AvonFile", s.AvonFile);
    text("Files", "ProjectFile", s.ProjectFile);
    text("Files", "IntTlnFile", s.IntTlnFile);
    text("Files", "WorkPath", s.WorkPath);
    for (int i = 0; i < 5; ++i)
        text("Files", "PrnMaskFileName" + std::to_string(i + 1), s.PrnMaskFileName[i]);
    text("Init", "EigeneOkz", s.EigeneOkz);
    text("Init", "EigeneLkz", s.EigeneLkz);
    text("Init", "sCurrency", s.sCurrency);
    number("Init", "AnlSwVersion", s.AnlSwVersion);
    for (int i = 0; i < 5; ++i)
        text("CityPlus", "CityPlusRnr" + std::to_string(i + 1), s.CityPlusRnr[i]);
    number("Com", "ComPort", s.ComPort);
    number("Com", "Baudrate", s.Baudrate);
    number("Com", "DdeOn", s.DdeOn);
    // Written signed: the default 1417675009 looks the same either way, but with the top bit set,
    // 0x80000000 becomes -2147483648.
    text("Toolbar", "TbFlags", std::to_string(static_cast<std::int32_t>(s.TbFlags)));
    number("Toolbar", "ShowBar", s.ShowBar);
    number("Toolbar", "Text", s.Text);
    number("Toolbar", "IconsFlat", s.IconsFlat);
    number("Init", "Init", s.Init);
    number("Init", "PTTFaktor", s.PTTFaktor);
    number("Init", "AnrlGek", s.AnrlGek);
    number("Init", "TipOfDay", s.TipOfDay);
    number("Init", "TipOfDayNr", s.TipOfDayNr);
    number("Init", "GebAutosave", s.GebAutosave);
    number("Init", "AsciiTrenner", s.AsciiTrenner);
    number("Init", "TlnGebFlags", s.TlnGebFlags);
    number("Init", "TelbFlags", s.TelbFlags);
    number("Init", "TlnGebSort", s.TlnGebSort);
    number("Init", "AnlVernetzt", s.AnlVernetzt);
    number("Init", "TelbAnsicht", s.TelbAnsicht);
    text("Init", "AnrlColum", JoinColumns(s.AnrlColum));
    text("Init", "AnrlViewLengths", JoinColumns(s.AnrlViewLengths));
    text("Init", "TlnGebColum", JoinColumns(s.TlnGebColum));
    text("Init", "TlnGebViewLengths", JoinColumns(s.TlnGebViewLengths));
    text("Init", "TelbColum", JoinColumns(s.TelbColum));
    text("Init", "TelbViewLengths", JoinColumns(s.TelbViewLengths));
    for (const auto& p : s.Provider) {
        if (!p.Name.empty())
            text("Provider", p.Name, p.Nummer + "|" + p.Kommentar + "|");
    }
    return v;
}

// Loading first keeps what StoredValues does not list, such as the window rectangles in section
// Init.
bool SaveGrundeinst(const Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    for (const auto& value : StoredValues(s)) {
        // WriteProviders handles this section, because it must be emptied before the current
        // entries go in.
        if (value.section != "Provider")
            ini.Set(value.section, value.key, value.value);
    }
    WriteProviders(s, ini);
    return ini.Save(s.IniPath);
}

// Replaces the provider table with the file's, dropping changes not yet saved; the other fields of
// s stay.
void LoadProviders(Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    FillProviders(s, ini);
}

// Writes the provider section alone; other changed fields of s reach the file only with
// SaveGrundeinst.
bool SaveProviders(const Grundeinst& s) {
    ProfileFile ini;
    ini.Load(s.IniPath);
    WriteProviders(s, ini);
    return ini.Save(s.IniPath);
}

// Stores width and height before the position, the order RestoreWindowPlacement expects.
bool SaveWindowPlacement(const std::string& iniPath, const std::string& key, const WindowRect& r) {
    ProfileFile ini;
    ini.Load(iniPath);
    ini.Set("Init", key, FormatText("%d,%d,%d,%d", r.width, r.height, r.left, r.top));
    return ini.Save(iniPath);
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
    // The position counts only as a pair: "960,600,40" sets width and height but leaves left and
    // top at their initial values. A missing key gives width 0, the sign that nothing is stored.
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
        // A missing key yields its own name, so "Plz" stands for itself; only the first, the table
        // name, has a different default.
        const char* def = i == 0 ? "Telefonbuch" : kTelbNameKeys[i];
        names.names[i] = ini.GetString("TelbImpExpNames", kTelbNameKeys[i], def, TelbImpExpNames::kMax);
    }
    return names;
}

} // namespace kalvoran
