/*
 * Turns the ArchivDsn setting into a normalized ODBC connection string and handles the password
 * apart from it. ServerConnection accepts either a bare data source name or a full attribute list;
 * the list is parsed into key/value pairs, checked and joined again with uniform quoting.
 * PasswordOfFile extracts the password from a file's content, and WithPassword appends it as a
 * last step, after the checks that refuse a password in the setting itself.
 */
#include "archive/ArchiveConnection.h"

#include "base/Win1252.h"

namespace kalvoran {

namespace {

// Strips spaces only. Tabs and line breaks stay in, so the control character checks still see them
// when they run on a trimmed string.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool KeyCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ' ';
}

bool HasControl(const std::string& s) {
    // The unsigned type matters: as a signed char, a Windows-1252 letter such as \xE4 would be
    // negative and count as a control character.
    for (const unsigned char c : s) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<ConnectionAttribute>> ParseConnectionString(const std::string& text,
                                                                      std::string* message) {
    if (HasControl(text)) {
        *message = "ArchivDsn enth\xE4lt Steuerzeichen; bitte korrigieren.";
        return std::nullopt;
    }
    std::vector<ConnectionAttribute> liste;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t gleich = text.find('=', i);
        const std::size_t semikolon = text.find(';', i);
        // Skips empty entries as in "DSN=a;;UID=b" and also consumes the separator after each
        // attribute, since the value parsing below stops on the ';' and not behind it.
        if (semikolon == i) {
            ++i;
            continue;
        }
        // The '=' has to come before the next ';'. In "DSN;UID=x" the ';' is at 3 and the '=' at
        // 7, so "DSN" is reported as having none.
        if (gleich == std::string::npos || (semikolon != std::string::npos && semikolon < gleich)) {
            *message = "ArchivDsn: \"" +
                       text.substr(i, semikolon == std::string::npos ? std::string::npos : semikolon - i) +
                       "\" hat kein \"=\".";
            return std::nullopt;
        }
        ConnectionAttribute a;
        a.key = Trim(text.substr(i, gleich - i));
        bool gueltig = !a.key.empty();
        for (const unsigned char c : a.key)
            gueltig = gueltig && KeyCharacter(c);
        if (!gueltig) {
            *message = "ArchivDsn: \"" + a.key + "\" ist kein Attributname.";
            return std::nullopt;
        }
        i = gleich + 1;
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i < text.size() && text[i] == '{') {
            ++i;
            bool zu = false;
            while (i < text.size()) {
                if (text[i] == '}') {
                    // A doubled brace stands for one literal '}', so it must be tested before a
                    // single one ends the value: {a}}b} yields a}b. A ';' inside the braces is
                    // ordinary text.
                    if (i + 1 < text.size() && text[i + 1] == '}') {
                        a.value += '}';
                        i += 2;
                        continue;
                    }
                    zu = true;
                    ++i;
                    break;
                }
                a.value += text[i++];
            }
            while (i < text.size() && text[i] == ' ')
                ++i;
            if (!zu || (i < text.size() && text[i] != ';')) {
                *message = "ArchivDsn: der Wert von " + a.key +
                           (zu ? " geht nach der schlie\xDF"
                                 "enden Klammer weiter."
                               : " hat keine schlie\xDF"
                                 "ende Klammer \"}\".");
                return std::nullopt;
            }
        } else {
            const std::size_t ende = text.find(';', i);
            a.value = Trim(text.substr(i, ende == std::string::npos ? std::string::npos : ende - i));
            i = ende == std::string::npos ? text.size() : ende;
            if (a.value.find_first_of("{}") != std::string::npos) {
                *message = "ArchivDsn: der Wert von " + a.key +
                           " enth\xE4lt eine Klammer; Werte mit \"{\" oder \"}\" stehen ganz in {...}.";
                return std::nullopt;
            }
        }
        // Keys are compared without regard to case, so "Uid" and "UID" count as the same
        // attribute.
        for (const ConnectionAttribute& b : liste) {
            if (ToLower1252(b.key) == ToLower1252(a.key)) {
                *message = "ArchivDsn nennt " + a.key + " zweimal.";
                return std::nullopt;
            }
        }
        liste.push_back(std::move(a));
    }
    return liste;
}

// Quotes only where needed, so that ParseConnectionString reads the same value back. An empty
// value becomes {}, and outer spaces need braces because the parser would trim them.
std::string ConnectionValue(const std::string& value) {
    const bool bar = !value.empty() && value.find_first_of(";{}=") == std::string::npos &&
                     value.front() != ' ' && value.back() != ' ';
    if (bar)
        return value;
    std::string s = "{";
    for (const char c : value)
        s += c == '}' ? std::string("}}") : std::string(1, c);
    return s + "}";
}

std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes) {
    std::string s;
    for (const ConnectionAttribute& a : attributes)
        s += (s.empty() ? "" : ";") + a.key + "=" + ConnectionValue(a.value);
    return s;
}

std::optional<std::string> ServerConnection(const std::string& archivDsn, std::string* message) {
    // Without any '=' the whole setting is taken as a data source name: "Archiv" becomes
    // "DSN=Archiv".
    if (archivDsn.find('=') == std::string::npos) {
        const std::string name = Trim(archivDsn);
        if (HasControl(name) || name.find_first_of(";{}") != std::string::npos) {
            *message = "ArchivDsn: \"" + name + "\" ist kein Name einer Datenquelle.";
            return std::nullopt;
        }
        return JoinConnectionString({{"DSN", name}});
    }
    const auto liste = ParseConnectionString(archivDsn, message);
    if (!liste)
        return std::nullopt;
    for (const ConnectionAttribute& a : *liste) {
        // Checks parsed keys rather than the raw text, so " Pwd =x" is caught while "pwd=" inside
        // a braced value is not mistaken for a password.
        const std::string k = ToLower1252(a.key);
        if (k == "pwd" || k == "password") {
            *message = "ArchivDsn enth\xE4lt ein Passwort (" + a.key +
                       "). Das Passwort geh\xF6rt nicht in die Einstellungsdatei: bitte in eine private "
                       "Datei legen und mit ArchivPasswortDatei nennen, oder in ~/.pgpass.";
            return std::nullopt;
        }
    }
    return JoinConnectionString(*liste);
}

std::optional<std::string> PasswordOfFile(const std::string& content, const std::string& path,
                                          std::string* message) {
    std::string p = content;
    // Removes one line end at most, '\n' before '\r' so that "\r\n" goes completely. Spaces stay,
    // as they may belong to the password.
    if (!p.empty() && p.back() == '\n')
        p.pop_back();
    if (!p.empty() && p.back() == '\r')
        p.pop_back();
    if (p.empty()) {
        *message = "Die Passwortdatei " + path + " ist leer.";
        return std::nullopt;
    }
    // The explicit length 3 keeps the NUL in the search set; without it the literal would end
    // there.
    if (p.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
        *message =
            "Die Passwortdatei " + path + " hat mehr als eine Zeile; sie soll nur das Passwort enthalten.";
        return std::nullopt;
    }
    return p;
}

// Braces the password in every case and doubles each '}', so its characters cannot start another
// attribute: a;b} becomes PWD={a;b}}}.
std::string WithPassword(const std::string& connection, const std::string& password) {
    std::string s = "{";
    for (const char c : password)
        s += c == '}' ? std::string("}}") : std::string(1, c);
    return connection + (connection.empty() ? "" : ";") + "PWD=" + s + "}";
}

} // namespace kalvoran
