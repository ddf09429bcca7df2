/*
 * Turns the text of a scenario into a Scenario for two exchanges, A and B. ParseScenario reads the
 * text twice, first for generation and layout, then line by line through Parser::Line, which
 * offers each line to SectionLine (keys of one exchange) and, if that does not know the key, to
 * GlobalLine. Records are test-encoded while their line is read, so a mistake is reported with its
 * line number. Finish then puts generated records before the listed ones. A failing step returns
 * false and leaves a German message in error; ParseScenario hands over its result only when all
 * steps succeeded.
 */
#include "pbxsim/Scenario.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "pbxsim/RecordGenerator.h"
#include "pbxsim/Text1252.h"

namespace kalvoran::pbxsim {

int ExchangeConfig::AnalogCount() const {
    switch (type) {
    case '4':
        return 4;
    case '6':
        return 6;
    case '8':
        return 8;
    // Other types count by the distance of their character from '0': '2' gives 2, '0' and anything
    // below it gives 0.
    default:
        return type - '0' > 0 ? type - '0' : 0;
    }
}

int ExchangeConfig::DoorCount() const {
    // Added to AnalogCount this bounds the index of a port line: type 4 takes 0 to 4, type 6 takes
    // 0 to 7 and type 8 takes 0 to 9.
    return type == '4' ? 1 : (type == '6' || type == '8') ? 2 : 0;
}

// An s0 line takes numbers from 1 up to this, so a type without S0 ports refuses every s0 line.
int ExchangeConfig::S0Count() const {
    return type == '4' ? 1 : type == '6' ? 3 : type == '8' ? 2 : 0;
}

// Lists the analog ports first, then the S0 ports, and leaves out 0xFF. A participant on two ports
// appears twice, and since RecordGenerator favours early entries, the order here decides who
// phones most.
std::vector<std::uint8_t> ExchangeConfig::Participants() const {
    std::vector<std::uint8_t> out;
    for (const auto& [index, t] : analog) {
        if (t != 0xFF)
            out.push_back(t);
    }
    for (const auto& [number, port] : s0) {
        for (std::uint8_t t : port.tln) {
            if (t != 0xFF)
                out.push_back(t);
        }
    }
    return out;
}

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Every blank the word splitter skips counts here too, form feed and vertical
// tab included: a line of such blanks alone is an empty line.
constexpr const char* kBlanks = " \t\r\n\f\v";

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// Text of the line behind its first word.
std::string RestAfterKey(const std::string& line) {
    // Trimmed first, or blanks before the key would be taken for the end of the key. Blanks inside
    // the rest stay as they are.
    std::string t = Trimmed(line);
    const auto sp = t.find_first_of(kBlanks);
    return sp == std::string::npos ? std::string() : Trimmed(t.substr(sp));
}

constexpr long kMaxChargeRecords = 1000; // per exchange
constexpr long kMaxCallRecords = 75;
// Counts, seconds and milliseconds of the scenario keys; far above anything a
// test needs, and small enough for every int they go into.
constexpr long kMaxCount = 1000000;

// Accepts s only if all of it is a number: "12x" fails, and so does a value too large for long. v
// may be overwritten even then, so callers must not use it after false. Base 0 takes the base from
// the prefix, as strtol does.
bool ToInt(const std::string& s, long& v, int base = 10) {
    if (s.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    v = std::strtol(s.c_str(), &end, base);
    return end && *end == '\0' && errno == 0;
}

// Takes one or two hex digits, with or without 0x: "2A" and "0x2A" both give 42, "100" is refused.
// v is left alone on failure.
bool ToHexByte(const std::string& s, std::uint8_t& v) {
    long x = 0;
    std::string t = s;
    if (t.size() > 2 && (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0))
        t = t.substr(2);
    if (t.size() > 2 || !ToInt(t, x, 16) || x < 0 || x > 255)
        return false;
    v = static_cast<std::uint8_t>(x);
    return true;
}

bool ToYesNo(const std::string& s, bool& v) {
    if (s == "yes" || s == "ja" || s == "1") {
        v = true;
        return true;
    }
    if (s == "no" || s == "nein" || s == "0") {
        v = false;
        return true;
    }
    return false;
}

// An empty text passes, so number= without a value gives the same empty number as "-".
bool IsDigits(const std::string& s) {
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '#' || c == '*'))
            return false;
    }
    return true;
}

// The lower limit of 1900 also refuses two-digit years such as 98-10-05. y, m and d may be changed
// even when the result is false.
bool ParseDate(const std::string& s, int& y, int& m, int& d) {
    return std::sscanf(s.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3 && y >= 1900 && m >= 1 && m <= 12 &&
           d >= 1 && d <= 31;
}

bool ParseTime(const std::string& s, int& h, int& min) {
    return std::sscanf(s.c_str(), "%2d:%2d", &h, &min) == 2 && h >= 0 && h <= 23 && min >= 0 && min <= 59;
}

// Amount in units of the currency with up to three decimals ("0,363",
// "12.5"), or "?" for an amount the exchange does not know.
bool ParseAmount(const std::string& s, std::uint32_t& thousandths, bool& unknown) {
    unknown = false;
    if (s == "?") {
        unknown = true;
        thousandths = 0;
        return true;
    }
    std::string whole = s, frac;
    const auto sep = s.find_first_of(",.");
    if (sep != std::string::npos) {
        whole = s.substr(0, sep);
        frac = s.substr(sep + 1);
    }
    if (whole.empty())
        whole = "0";
    if (frac.size() > 3 || whole.size() > 7)
        return false;
    long w = 0, f = 0;
    if (!ToInt(whole, w) || w < 0 || (!frac.empty() && (!ToInt(frac, f) || f < 0)))
        return false;
    // Brings the fraction to thousandths: "12.5" has f = 5, which grows to 500, and the result is
    // 12500. A missing fraction stays 0.
    while (frac.size() < 3) {
        frac += '0';
        f *= 10;
    }
    thousandths = static_cast<std::uint32_t>(w * 1000 + f);
    return true;
}

// Reads lines one at a time into s, which it holds by reference. section carries over from line to
// line, so a line belongs to the exchange of the last [A] or [B] before it.
struct Parser {
    Scenario& s;
    std::string& error;
    int lineNo = 0;
    int section = -1; // -1 before any section (A then), 0 = A, 1 = B
    // These remember which keys the text has set, so that a default or the [B] header does not
    // replace them.
    bool layoutGiven = false;
    bool checksumGiven = false;
    bool networkedGiven = false;

    bool Fail(const std::string& what) {
        char head[32];
        std::snprintf(head, sizeof head, "Zeile %d: ", lineNo);
        error = head + what;
        return false;
    }

    ExchangeConfig& Ex() { return s.Station(section == 1 ? 1 : 0); }

    // Fills a charge and a call record side by side from the same fields and stores only the one
    // asked for. Fields not named keep what the record types start with; a field named twice takes
    // the last value.
    bool Record(const std::vector<std::string>& w, bool charge) {
        if (w.size() < 3)
            return Fail("Datum und Uhrzeit fehlen");
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        if (!ParseDate(w[1], y, mo, d))
            return Fail("Datum \"" + w[1] + "\" ungueltig (JJJJ-MM-TT)");
        if (!ParseTime(w[2], h, mi))
            return Fail("Uhrzeit \"" + w[2] + "\" ungueltig (SS:MM)");
        ChargeRecord c;
        CallRecord a;
        c.year = a.year = y % 100;
        c.month = a.month = mo;
        c.day = a.day = d;
        c.hour = a.hour = h;
        c.minute = a.minute = mi;
        for (std::size_t i = 3; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos)
                return Fail("\"" + w[i] + "\" ist kein Feld=Wert");
            const std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
            long v = 0;
            if (key == "tln") {
                std::uint8_t t = 0;
                if (!ToHexByte(val, t))
                    return Fail("Teilnehmer \"" + val + "\" ungueltig (zwei Hex-Ziffern)");
                c.tln = a.tln = t;
            } else if (key == "port" && ToInt(val, v) && v >= 0 && v <= 3) {
                c.port = a.port = static_cast<std::uint8_t>(v);
            } else if (key == "msn" && ToInt(val, v) && v >= 0 && v <= 15) {
                c.msn = a.msn = static_cast<std::uint8_t>(v);
            } else if (key == "dur" && ToInt(val, v) && v >= 0 && v <= (charge ? 0xFFFFF : 0xFFFF)) {
                c.duration = static_cast<std::uint32_t>(v);
                // A charge may be longer than 16 bits can hold; the cut value does no harm,
                // because a is not stored for a charge.
                a.duration = static_cast<std::uint16_t>(v);
            } else if (key == "amount" && charge) {
                if (!ParseAmount(val, c.amount, c.amountUnknown))
                    return Fail("Betrag \"" + val + "\" ungueltig");
            } else if (key == "project" && charge) {
                if (val == "-")
                    c.project = ChargeRecord::kNoProject;
                else if (ToInt(val, v) && v >= 0 && v <= 1023)
                    c.project = static_cast<std::uint16_t>(v);
                else
                    return Fail("Projekt \"" + val + "\" ungueltig (0..1023 oder -)");
            } else if (key == "number") {
                // "privat" and "entparkt" go to PackNumber as words, "-" as an empty number; other
                // values must be dial characters.
                if (val != "privat" && val != "entparkt" && val != "-" && !IsDigits(val))
                    return Fail("Rufnummer \"" + val + "\" ungueltig");
                if (val.size() > 24)
                    return Fail("Rufnummer laenger als 24 Ziffern");
                c.number = a.number = PackNumber(val == "-" ? std::string() : val);
            } else {
                // Also reached by known keys whose value is out of range, such as port=4, and by
                // amount or project on a call.
                return Fail("Feld \"" + w[i] + "\" unbekannt oder ungueltig");
            }
        }
        if (charge) {
            // Encodes only to learn whether the record fits the layout; the bytes are thrown away.
            // This is why the layout must be known before the first charge line is read.
            std::vector<std::uint8_t> probe;
            if (std::string e = EncodeCharge(c, s.layout, probe); !e.empty())
                return Fail(e + " (" + ChargeLayoutName(s.layout) + ")");
            Ex().charges.push_back(c);
        } else {
            std::vector<std::uint8_t> probe;
            if (std::string e = EncodeCall(a, probe); !e.empty())
                return Fail(e);
            Ex().calls.push_back(a);
        }
        return true;
    }

    // The second word names the kind, the third is its number. Each kind tests its own word count,
    // so a surplus word ends in the message at the bottom.
    bool Fault(const std::vector<std::string>& w) {
        long k = 0, x = 0;
        if (w.size() < 3 || !ToInt(w[2], k) || k < 1 || k > kMaxCount)
            return Fail("Fehler braucht eine Art und eine Zahl von 1 bis 1000000");
        Faults& f = s.faults;
        const std::string& kind = w[1];
        const int n = static_cast<int>(k);
        if (kind == "drop-tx" && w.size() == 3) {
            f.dropTx = n;
        } else if (kind == "corrupt-tx" && w.size() == 3) {
            f.corruptTx = n;
        } else if (kind == "drop-rx" && w.size() == 3) {
            f.dropRx = n;
        } else if (kind == "silent" && w.size() == 3) {
            f.silentAfter = n;
        } else if (kind == "end" && w.size() == 3) {
            f.endAfter = n;
        } else if (kind == "line-loss" && w.size() == 4 && ToInt(w[3], x) && x > 0 && x <= 3600) {
            f.lineLossAfter = n;
            // Given in seconds, kept in milliseconds: 5 becomes 5000, and the limit of 3600 gives
            // 3600000, which fits an int.
            f.lineLossMs = static_cast<int>(x * 1000);
        } else if (kind == "late" &&
                   (w.size() == 3 || (w.size() == 4 && ToInt(w[3], x) && x >= 1 && x <= kMaxCount))) {
            // Here the first number is the delay in milliseconds, and the optional second is
            // stored as the starting point, 1 if left out.
            f.lateMs = n;
            f.lateFrom = w.size() == 4 ? static_cast<int>(x) : 1;
        } else {
            return Fail("Fehlerart \"" + kind + "\" unbekannt oder falsch angegeben");
        }
        return true;
    }

    // Handles the keys of a single exchange. handled is false only for an unknown key, which Line
    // then passes to GlobalLine; a false result means an error has been reported.
    bool SectionLine(const std::vector<std::string>& w, const std::string& line, bool& handled) {
        handled = true;
        const std::string& key = w[0];
        ExchangeConfig& ex = Ex();
        long v = 0;
        if (key == "type") {
            if (w.size() != 2 || w[1].size() != 1)
                return Fail("Anlagentyp ist ein Zeichen, z. B. 6");
            // port and s0 lines are checked against the type set at that moment, so a type line
            // belongs before them.
            ex.type = w[1][0];
        } else if (key == "statistics") {
            if (w.size() != 2 || !ToYesNo(w[1], ex.statistics))
                return Fail("statistics yes oder no");
        } else if (key == "port") {
            std::uint8_t t = 0;
            if (w.size() != 3 || !ToInt(w[1], v) || v < 0 || !ToHexByte(w[2], t))
                return Fail("port INDEX TEILNEHMER erwartet");
            if (v >= ex.AnalogCount() + ex.DoorCount())
                return Fail("Port-Index ausserhalb der Analog- und Tuerports dieses Anlagentyps");
            ex.analog[static_cast<int>(v)] = t;
        } else if (key == "s0") {
            S0Port p;
            if (w.size() < 3 || !ToInt(w[1], v) || v < 1 || !ToHexByte(w[2], p.mode))
                return Fail("s0 NUMMER MODUS [TEILNEHMER...] erwartet");
            if (v > ex.S0Count())
                return Fail("S0-Port ausserhalb der S0-Ports dieses Anlagentyps");
            // Key, number and mode are three words, so ten participants make 13.
            if (w.size() > 13)
                return Fail("hoechstens zehn Teilnehmer je S0-Port");
            for (std::size_t i = 3; i < w.size(); ++i) {
                std::uint8_t t = 0;
                if (!ToHexByte(w[i], t))
                    return Fail("Teilnehmer \"" + w[i] + "\" ungueltig");
                p.tln.push_back(t);
            }
            // A second line for the same port replaces the first, participants included.
            ex.s0[static_cast<int>(v)] = p;
        } else if (key == "factor") {
            std::uint8_t t = 0;
            if (w.size() != 3 || !ToHexByte(w[1], t) || !ToInt(w[2], v) || v < 0 || v > 0xFFFF)
                return Fail("factor TEILNEHMER WERT erwartet");
            ex.factors[t] = static_cast<std::uint16_t>(v);
        } else if (key == "generate") {
            if (w.size() != 3 || !ToInt(w[2], v) || v < 0 || (w[1] != "charges" && w[1] != "calls"))
                return Fail("generate charges N oder generate calls N erwartet");
            // Bounded here, before anything is generated: an exchange holds
            // no more, and a mistyped count must not allocate gigabytes.
            const bool charges = w[1] == "charges";
            int& count = charges ? ex.generateCharges : ex.generateCalls;
            const long limit = charges ? kMaxChargeRecords : kMaxCallRecords;
            // Several generate lines add up: after 600 charges a line with 500 fails, because only
            // 400 are left.
            if (v > limit - count)
                return Fail(std::string("Anlage ") + (section == 1 ? "B" : "A") +
                            (charges ? ": hoechstens 1000 Gebuehrensaetze" : ": hoechstens 75 Anrufsaetze"));
            count += static_cast<int>(v);
        } else if (key == "grow") {
            if (w.size() != 2 || !ToInt(w[1], v) || v < 1 || v > kMaxCount)
                return Fail("grow K erwartet (die K-te Anfrage)");
            ex.growAt = static_cast<int>(v);
        } else if (key == "delete") {
            if (w.size() != 2 || w[1] != "refuse")
                return Fail("delete refuse erwartet");
            ex.refuseDelete = true;
        } else if (key == "charge" || key == "call") {
            return Record(w, key == "charge");
        } else {
            (void)line;
            handled = false;
        }
        return true;
    }

    // Handles keys that concern the whole scenario, in whichever section they stand. w has the
    // words of the line; line itself is needed for version and handset, whose text may hold
    // blanks.
    bool GlobalLine(const std::vector<std::string>& w, const std::string& line) {
        const std::string& key = w[0];
        long v = 0;
        const bool one = w.size() == 2;
        if (key == "generation") {
            if (!one || (w[1] != "2" && w[1] != "3"))
                return Fail("generation 2 oder 3");
            s.generation = w[1][0];
        } else if (key == "layout") {
            if (!one)
                return Fail("layout G3, G2-24 oder G2-22");
            if (w[1] == "G3")
                s.layout = ChargeLayout::G3;
            else if (w[1] == "G2-24")
                s.layout = ChargeLayout::G2_24;
            else if (w[1] == "G2-22")
                s.layout = ChargeLayout::G2_22;
            else
                return Fail("layout G3, G2-24 oder G2-22");
            layoutGiven = true;
        } else if (key == "checksum") {
            // Base 0 lets the value be written as 0x8000 or as 32768.
            if (!one || !ToInt(w[1], v, 0) || v < 0 || v > 0xFFFF)
                return Fail("checksum 0x8000 oder 0xB000");
            s.checksumBase = static_cast<std::uint16_t>(v);
            checksumGiven = true;
        } else if (key == "networked") {
            if (!one || !ToYesNo(w[1], s.networked))
                return Fail("networked yes oder no");
            networkedGiven = true;
        } else if (key == "seed") {
            if (!one || !ToInt(w[1], v) || v < 0)
                return Fail("seed ZAHL");
            s.seed = static_cast<std::uint64_t>(v);
        } else if (key == "from") {
            if (!one || !ParseDate(w[1], s.fromYear, s.fromMonth, s.fromDay))
                return Fail("from JJJJ-MM-TT");
        } else if (key == "unknown-amounts") {
            if (!one || !ToYesNo(w[1], s.generateUnknownAmounts))
                return Fail("unknown-amounts yes oder no");
        } else if (key == "days") {
            if (!one || !ToInt(w[1], v) || v < 1 || v > 3650)
                return Fail("days 1..3650");
            s.days = static_cast<int>(v);
        } else if (key == "version") {
            // Converted before the length is checked, so the limit counts bytes in Windows-1252,
            // one for an umlaut, not two as in UTF-8.
            s.version = Utf8To1252(RestAfterKey(line));
            if (s.version.size() > 200)
                return Fail("Versionstext zu lang");
        } else if (key == "release-code") {
            if (!one)
                return Fail("release-code TEXT");
            s.releaseCode = w[1];
        } else if (key == "country") {
            if (!one || !IsDigits(w[1]) || w[1].size() > 24)
                return Fail("country ZIFFERN (ohne 00)");
            s.country = w[1];
        } else if (key == "area") {
            if (!one || (w[1] != "none" && (!IsDigits(w[1]) || w[1].size() > 24)))
                return Fail("area ZIFFERN (ohne 0) oder none");
            s.area = w[1] == "none" ? std::string() : w[1];
        } else if (key == "unit-price") {
            if (!one || !ToInt(w[1], v) || v < 0 || v > 255)
                return Fail("unit-price 0..255 (Tausendstel je Einheit)");
            // 0 is allowed; RecordGenerator then reckons with a price of its own.
            s.unitPrice = static_cast<std::uint8_t>(v);
        } else if (key == "keepalive") {
            long m = 3;
            if ((w.size() != 2 && w.size() != 3) || !ToInt(w[1], v) || v < 0 || v > 3600 ||
                (w.size() == 3 && (!ToInt(w[2], m) || m < 1 || m > kMaxCount)))
                return Fail("keepalive SEKUNDEN [VERSAEUMTE]");
            s.keepAliveSeconds = static_cast<int>(v);
            s.keepAliveMisses = static_cast<int>(m);
        } else if (key == "refuse") {
            if (!one || !ToInt(w[1], v) || v < 0 || v > kMaxCount)
                return Fail("refuse ANZAHL (bis 1000000)");
            s.refusals = static_cast<int>(v);
        } else if (key == "absent-b") {
            if (!one || (w[1] != "silent" && w[1] != "empty"))
                return Fail("absent-b silent oder empty");
            s.absentB = w[1] == "silent" ? AbsentB::Silent : AbsentB::Empty;
        } else if (key == "speeddial") {
            if (w.size() != 3 || !ToInt(w[1], v) || v < 0 || v > 199 || !IsDigits(w[2]) || w[2].size() > 24)
                return Fail("speeddial POSITION(0..199) ZIFFERN");
            s.speedDial[static_cast<int>(v)] = w[2];
        } else if (key == "speeddial-refuse") {
            if (!one || (w[1] != "begin" && w[1] != "prepare"))
                return Fail("speeddial-refuse begin oder prepare");
            s.speedDialRefusal = w[1] == "begin" ? SpeedDialRefusal::Begin : SpeedDialRefusal::Prepare;
        } else if (key == "speeddial-fail") {
            if (!one || !ToInt(w[1], v) || v < 1 || v > kMaxCount)
                return Fail("speeddial-fail K");
            s.speedDialFail = static_cast<int>(v);
        } else if (key == "handset") {
            const std::string rest = RestAfterKey(line);
            // Splits at the last "=", so a name may contain one: "a=b = 123" gives the name "a=b"
            // and the number "123".
            const auto eq = rest.rfind('=');
            if (eq == std::string::npos)
                return Fail("handset NAME = NUMMER");
            HandsetEntry e{Utf8To1252(Trimmed(rest.substr(0, eq))), Trimmed(rest.substr(eq + 1))};
            // The telephone sends name and number separated by a tab, so a tab in the name would
            // end the name too early.
            if (e.name.empty() || e.name.find('\t') != std::string::npos)
                return Fail("Name des Eintrags fehlt oder enthaelt einen Tabulator");
            s.handset.push_back(e);
        } else if (key == "handset-ready") {
            if (!one || !ToYesNo(w[1], s.handsetReady))
                return Fail("handset-ready yes oder no");
        } else if (key == "handset-ack") {
            if (!one || !ToYesNo(w[1], s.handsetAckByte))
                return Fail("handset-ack yes oder no");
        } else if (key == "fault") {
            return Fault(w);
        } else {
            return Fail("Schluesselwort \"" + key + "\" unbekannt");
        }
        return true;
    }

    bool Line(const std::string& raw) {
        std::string line = raw;
        if (key_is_text(line)) {
            // version and handset lines keep "#" as text
        } else if (const auto hash = line.find('#'); hash != std::string::npos) {
            line = line.substr(0, hash);
        }
        const std::string t = Trimmed(line);
        if (t.empty())
            return true;
        if (t == "[A]" || t == "[B]") {
            section = t == "[A]" ? 0 : 1;
            // A [B] section turns networked on unless a networked line came before; one that comes
            // later still overrides it, so "networked no" wins in either order.
            if (section == 1 && !networkedGiven)
                s.networked = true;
            return true;
        }
        if (t.front() == '[')
            return Fail("Abschnitt \"" + t + "\" unbekannt ([A] oder [B])");
        const auto w = Split(t);
        if (w.empty())
            return true;
        bool handled = false;
        if (!SectionLine(w, t, handled))
            return false;
        return handled || GlobalLine(w, t);
    }

    // "version" and "handset" take the rest of the line as text; a "#" in it
    // is part of the text, so only lines starting with "#" are comments there.
    static bool key_is_text(const std::string& line) {
        // Looks at the first word alone: "#version 1" has the word "#version" and is still cut as
        // a comment.
        const auto w = Split(line);
        return !w.empty() && (w[0] == "version" || w[0] == "handset");
    }
};

// Sets what follows from the generation unless the text gave it: G2_24 and 0xB000 for 2, G3 and
// 0x8000 otherwise.
void ApplyGenerationDefaults(Scenario& s, bool layoutGiven, bool checksumGiven) {
    if (!layoutGiven)
        s.layout = s.generation == '2' ? ChargeLayout::G2_24 : ChargeLayout::G3;
    if (!checksumGiven)
        s.checksumBase = s.generation == '2' ? 0xB000 : 0x8000;
}

bool Finish(Scenario& s, std::string& error) {
    if (s.generation == '3' && s.layout != ChargeLayout::G3) {
        error = "Generation 3 kennt nur das Satzformat G3";
        return false;
    }
    if (s.generation == '2' && s.layout == ChargeLayout::G3) {
        error = "Generation 2 kennt nur die Satzformate G2-24 und G2-22";
        return false;
    }
    for (int st = 0; st < 2; ++st) {
        ExchangeConfig& ex = s.Station(st);
        // The listed records are set aside so that the generated ones can come first, whatever
        // their dates.
        std::vector<ChargeRecord> given = std::move(ex.charges);
        std::vector<CallRecord> givenCalls = std::move(ex.calls);
        // Built after all lines are read, since it takes the participants from the port and s0
        // lines. Charges must stay before Calls: both draw from one sequence, so swapping them
        // would change the records a seed gives.
        RecordGenerator gen(s, st);
        ex.charges = gen.Charges(ex.generateCharges);
        ex.calls = gen.Calls(ex.generateCalls);
        ex.charges.insert(ex.charges.end(), given.begin(), given.end());
        ex.calls.insert(ex.calls.end(), givenCalls.begin(), givenCalls.end());
        const char* name = st == 0 ? "A" : "B";
        // The generate lines were limited by themselves; 990 generated and 11 listed charges pass
        // there and fail here.
        if (ex.charges.size() > 1000) {
            error = std::string("Anlage ") + name + ": hoechstens 1000 Gebuehrensaetze";
            return false;
        }
        if (ex.calls.size() > 75) {
            error = std::string("Anlage ") + name + ": hoechstens 75 Anrufsaetze";
            return false;
        }
    }
    return true;
}

} // namespace

bool ParseScenario(const std::string& text, Scenario& out, std::string& error) {
    // Filled separately, so out keeps its old content when a line fails.
    Scenario s;
    Parser p{s, error};
    // Generation and layout decide how records must look, so they are read
    // first wherever they stand.
    std::istringstream pre(text);
    std::string raw;
    while (std::getline(pre, raw)) {
        ++p.lineNo;
        const auto w = Split(raw.substr(0, raw.find('#')));
        if (!w.empty() && (w[0] == "generation" || w[0] == "layout") && !p.GlobalLine(w, raw))
            return false;
    }
    // Needed before the second pass, because charge lines are tested against s.layout. No checksum
    // line has been read yet, hence false; one read later replaces the default.
    ApplyGenerationDefaults(s, p.layoutGiven, false);
    // Both passes count from 1, so messages name the same line in either.
    p.lineNo = 0;
    std::istringstream in(text);
    while (std::getline(in, raw)) {
        ++p.lineNo;
        if (!p.Line(raw))
            return false;
    }
    ApplyGenerationDefaults(s, p.layoutGiven, p.checksumGiven);
    if (!Finish(s, error))
        return false;
    out = std::move(s);
    return true;
}

// Applies one line to an existing scenario. All flags are set, so generation does not pull layout
// or checksum along and [B] leaves networked alone. A new Parser starts before any section, so
// exchange keys act on A. Finish does not run: generate only raises the count and makes no
// records.
bool ApplyScenarioLine(const std::string& line, Scenario& s, std::string& error) {
    Parser p{s, error};
    p.layoutGiven = p.checksumGiven = p.networkedGiven = true;
    p.lineNo = 1;
    return p.Line(line);
}

} // namespace kalvoran::pbxsim
