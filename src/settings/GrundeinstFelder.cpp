/*
 * Converts between the stored settings and the fields a dialog shows, in both directions.
 * FelderVon fills the fields and pulls out-of-range numbers back into range; GrundeinstUebernehmen
 * parses the typed texts, writes them to the settings object and refreshes the two link values
 * derived from it. The device of a COM port takes a separate path: it is read from and written to
 * the ini file directly, without touching the settings object.
 */
#include "settings/GrundeinstFelder.h"

#include "settings/KuerzenStellen.h"
#include "settings/ProfileFile.h"

namespace kalvoran {

namespace {

constexpr std::size_t kFeldMax = 8; // the fields' input limit
constexpr std::size_t kCodeMax = 9; // EigeneLkz, EigeneOkz

// Sets the flag only when it cuts and never clears it, so a caller passes one that starts as
// false, or null if the cut is of no interest.
std::string Kuerzen(std::string text, bool* gekuerzt) {
    if (text.size() > kCodeMax) {
        text.resize(kCodeMax);
        if (gekuerzt)
            *gekuerzt = true;
    }
    return text;
}

std::string ComSchluessel(int portNumber) {
    return "COM" + std::to_string(portNumber);
}

} // namespace

GrundeinstFelder FelderVon(const Grundeinst& g) {
    GrundeinstFelder f;
    f.Ptt = std::to_string(g.PTTFaktor);
    f.Lkz = g.EigeneLkz;
    f.Okz = g.EigeneOkz;
    f.Waehrung = g.sCurrency;
    f.Vernetzt = g.AnlVernetzt != 0;
    // An out-of-range port shows as 0 and a baud rate as 2, the same fallbacks PortUebernehmen
    // applies on the way back.
    f.Port = g.ComPort <= 3 ? g.ComPort : 0;
    f.Baud = g.Baudrate <= 2 ? g.Baudrate : 2;
    f.Dde = g.DdeOn != 0;
    f.Trenner = -1;
    for (int i = 0; i < kTrennzeichenAnzahl; ++i)
        if (static_cast<unsigned char>(kTrennzeichen[i]) == g.AsciiTrenner)
            f.Trenner = i;
    f.Autosave = g.GebAutosave != 0;
    f.Kuerzen = KuerzenStellen(g.RufnummerKuerzen);
    f.V2 = g.AnlSwVersion == 50;
    f.Datenverzeichnis = g.WorkPath;
    return f;
}

// "30" becomes "030", while "030" stays as typed. Eight typed characters plus the zero make nine,
// exactly what kCodeMax allows.
std::string OkzAusFeld(const std::string& feld, bool* gekuerzt) {
    const std::string text = feld.substr(0, kFeldMax);
    if (text.empty() || text[0] == '0')
        return text;
    return Kuerzen("0" + text, gekuerzt);
}

std::string LkzAusFeld(const std::string& feld, bool* gekuerzt) {
    const std::string text = feld.substr(0, kFeldMax);
    if (text.empty())
        return text;
    // Two added zeros can pass the limit: "12345678" grows to the ten characters "0012345678" and
    // is stored as "001234567", with the flag set.
    if (text[0] != '0')
        return Kuerzen("00" + text, gekuerzt);
    if (text.size() == 1 || text[1] != '0')
        return Kuerzen("0" + text, gekuerzt);
    return text;
}

std::uint16_t PttAusFeld(const std::string& feld) {
    unsigned long wert = 0;
    for (char c : feld) {
        if (c < '0' || c > '9')
            break;
        wert = wert * 10 + static_cast<unsigned long>(c - '0');
        // Checked after each digit, so wert never gets beyond 99999 and long input cannot
        // overflow: "12345" ends as 9999.
        if (wert > 9999) {
            wert = 9999;
            break;
        }
    }
    return static_cast<std::uint16_t>(wert == 0 ? 121 : wert);
}

void PortUebernehmen(Grundeinst& g, int port, int baud) {
    g.ComPort = static_cast<std::uint8_t>(port >= 0 && port <= 3 ? port : 0);
    g.Baudrate = static_cast<std::uint8_t>(baud >= 0 && baud <= 2 ? baud : 2);
    g.ComName = "COM" + std::to_string(g.ComPort + 1);
}

std::vector<std::string> GrundeinstUebernehmen(Grundeinst& g, const GrundeinstFelder& f) {
    std::vector<std::string> hinweise;
    g.sCurrency = f.Waehrung.substr(0, 5);
    bool okzGekuerzt = false, lkzGekuerzt = false;
    g.EigeneOkz = OkzAusFeld(f.Okz, &okzGekuerzt);
    g.EigeneLkz = LkzAusFeld(f.Lkz, &lkzGekuerzt);
    if (okzGekuerzt)
        hinweise.push_back("Die Ortskennziffer wurde auf 9 Zeichen gek\xFCrzt: " + g.EigeneOkz);
    if (lkzGekuerzt)
        hinweise.push_back("Die Landeskennziffer wurde auf 9 Zeichen gek\xFCrzt: " + g.EigeneLkz);
    g.PTTFaktor = PttAusFeld(f.Ptt);
    PortUebernehmen(g, f.Port, f.Baud);
    if (f.Trenner >= 0 && f.Trenner < kTrennzeichenAnzahl)
        g.AsciiTrenner = static_cast<std::uint8_t>(kTrennzeichen[f.Trenner]);
    g.DdeOn = f.Dde ? 1 : 0;
    // Must follow the assignment to DdeOn, since DdeMode is a copy taken at the moment of the
    // call.
    UpdateDdeMode(g);
    g.GebAutosave = f.Autosave ? 1 : 0;
    g.RufnummerKuerzen = static_cast<std::uint32_t>(KuerzenStellen(static_cast<std::uint32_t>(f.Kuerzen)));
    g.AnlVernetzt = f.Vernetzt ? 1 : 0;
    g.AnlSwVersion = f.V2 ? 50 : 51;
    UpdateLinkChecksumBase(g);
    return hinweise;
}

std::string ComGeraet(const std::string& iniPath, int portNumber) {
    ProfileFile ini;
    ini.Load(iniPath);
    return ini.GetString("Com", ComSchluessel(portNumber), "", 255);
}

bool ComGeraetSpeichern(const std::string& iniPath, int portNumber, const std::string& geraet) {
    ProfileFile ini;
    ini.Load(iniPath);
    // An unchanged device counts as success without writing the file. This also covers an empty
    // path for a port that has no key.
    if (ini.GetString("Com", ComSchluessel(portNumber), "", 255) == geraet)
        return true;
    if (geraet.empty())
        ini.DeleteKey("Com", ComSchluessel(portNumber));
    else
        ini.Set("Com", ComSchluessel(portNumber), geraet);
    return ini.Save(iniPath);
}

} // namespace kalvoran
