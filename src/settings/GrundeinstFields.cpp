/*
 * Translates the settings object into dialog fields and typed fields back into settings. No input
 * is refused: codes are completed and cut, numbers are limited or replaced by a default, and an
 * unknown separator leaves the stored one alone. GrundeinstUebernehmen runs these conversions in
 * turn and collects a notice for each code that was cut. ComDevice and SaveComDevice bypass the
 * settings object and load the ini file afresh on each call.
 */
#include "settings/GrundeinstFields.h"

#include "settings/ProfileFile.h"
#include "settings/ShortenDigits.h"

namespace kalvoran {

namespace {

constexpr std::size_t kFieldMax = 8; // the fields' input limit
constexpr std::size_t kCodeMax = 9;  // EigeneLkz, EigeneOkz

std::string Shorten(std::string text, bool* shortened) {
    if (text.size() > kCodeMax) {
        text.resize(kCodeMax);
        if (shortened)
            *shortened = true;
    }
    return text;
}

// The number goes into the key unchanged, so 1 gives "COM1"; Grundeinst::ComPort counts from 0 and
// needs 1 added first.
std::string ComSchluessel(int portNumber) {
    return "COM" + std::to_string(portNumber);
}

} // namespace

GrundeinstFields FieldsOf(const Grundeinst& g) {
    GrundeinstFields f;
    f.Ptt = std::to_string(g.PTTFaktor);
    f.Lkz = g.EigeneLkz;
    f.Okz = g.EigeneOkz;
    f.Currency = g.sCurrency;
    f.Vernetzt = g.AnlVernetzt != 0;
    f.Port = g.ComPort <= 3 ? g.ComPort : 0;
    f.Baud = g.Baudrate <= 2 ? g.Baudrate : 2;
    f.Dde = g.DdeOn != 0;
    f.Trenner = -1;
    // The count leaves out the string's terminating zero, so a stored character code of 0 matches
    // no separator.
    for (int i = 0; i < kSeparatorCount; ++i)
        if (static_cast<unsigned char>(kSeparator[i]) == g.AsciiTrenner)
            f.Trenner = i;
    f.Autosave = g.GebAutosave != 0;
    f.Shorten = ShortenDigits(g.ShortenRufnummer);
    f.V2 = g.AnlSwVersion == 50;
    f.Datenverzeichnis = g.WorkPath;
    return f;
}

std::string OkzFromField(const std::string& field, bool* shortened) {
    const std::string text = field.substr(0, kFieldMax);
    if (text.empty() || text[0] == '0')
        return text;
    return Shorten("0" + text, shortened);
}

std::string LkzFromField(const std::string& field, bool* shortened) {
    const std::string text = field.substr(0, kFieldMax);
    if (text.empty())
        return text;
    if (text[0] != '0')
        return Shorten("00" + text, shortened);
    // Reached with exactly one leading zero, or with "0" alone: "049" becomes "0049" and "0"
    // becomes "00". Text that already starts with "00" falls through unchanged.
    if (text.size() == 1 || text[1] != '0')
        return Shorten("0" + text, shortened);
    return text;
}

std::uint16_t PttFromField(const std::string& field) {
    unsigned long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        if (value > 9999) {
            value = 9999;
            break;
        }
    }
    // A field without leading digits, such as "" or "abc", also ends as 0 here and so gets the
    // default.
    return static_cast<std::uint16_t>(value == 0 ? 121 : value);
}

void PortUebernehmen(Grundeinst& g, int port, int baud) {
    g.ComPort = static_cast<std::uint8_t>(port >= 0 && port <= 3 ? port : 0);
    g.Baudrate = static_cast<std::uint8_t>(baud >= 0 && baud <= 2 ? baud : 2);
    // ComName is derived from ComPort and has to change with it: port 2 gives "COM3".
    g.ComName = "COM" + std::to_string(g.ComPort + 1);
}

std::vector<std::string> GrundeinstUebernehmen(Grundeinst& g, const GrundeinstFields& f) {
    std::vector<std::string> notices;
    g.sCurrency = f.Currency.substr(0, 5);
    bool okzGekuerzt = false, lkzGekuerzt = false;
    g.EigeneOkz = OkzFromField(f.Okz, &okzGekuerzt);
    g.EigeneLkz = LkzFromField(f.Lkz, &lkzGekuerzt);
    // The notice quotes the code after the cut, so the user sees what was really stored.
    if (okzGekuerzt)
        notices.push_back("Die Ortskennziffer wurde auf 9 Zeichen gek\xFCrzt: " + g.EigeneOkz);
    if (lkzGekuerzt)
        notices.push_back("Die Landeskennziffer wurde auf 9 Zeichen gek\xFCrzt: " + g.EigeneLkz);
    g.PTTFaktor = PttFromField(f.Ptt);
    PortUebernehmen(g, f.Port, f.Baud);
    if (f.Trenner >= 0 && f.Trenner < kSeparatorCount)
        g.AsciiTrenner = static_cast<std::uint8_t>(kSeparator[f.Trenner]);
    g.DdeOn = f.Dde ? 1 : 0;
    UpdateDdeMode(g);
    g.GebAutosave = f.Autosave ? 1 : 0;
    g.ShortenRufnummer = static_cast<std::uint32_t>(ShortenDigits(static_cast<std::uint32_t>(f.Shorten)));
    g.AnlVernetzt = f.Vernetzt ? 1 : 0;
    // Two values only: a stored version other than 50 shows as V2 off and is saved as 51. The
    // checksum base is derived from this field, so its update has to come afterwards.
    g.AnlSwVersion = f.V2 ? 50 : 51;
    UpdateLinkChecksumBase(g);
    return notices;
}

std::string ComDevice(const std::string& iniPath, int portNumber) {
    ProfileFile ini;
    ini.Load(iniPath);
    return ini.GetString("Com", ComSchluessel(portNumber), "", 255);
}

bool SaveComDevice(const std::string& iniPath, int portNumber, const std::string& geraet) {
    ProfileFile ini;
    ini.Load(iniPath);
    if (ini.GetString("Com", ComSchluessel(portNumber), "", 255) == geraet)
        return true;
    // An empty path removes the key instead of storing an empty value; Save then rewrites the
    // whole file from the loaded lines.
    if (geraet.empty())
        ini.DeleteKey("Com", ComSchluessel(portNumber));
    else
        ini.Set("Com", ComSchluessel(portNumber), geraet);
    return ini.Save(iniPath);
}

} // namespace kalvoran
