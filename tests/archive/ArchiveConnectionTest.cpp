/*
 * Checks how text becomes an ODBC connection and where its password may come from.
 * ParseConnectionString and JoinConnectionString turn strings into an ordered attribute list and
 * back, ServerConnection turns a user's setting into a connection, and WithPassword adds the
 * password at the end. The password comes from a file in two steps, ReadPrivateFile and then
 * PasswordOfFile, which share one message string. Messages about refused settings or password
 * files must not repeat the password.
 */
#include "archive/ArchiveConnection.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/PrivateFile.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

// Flattens the list into one string, so a single comparison covers keys, values, order and count.
// The brackets make blanks visible: the value " x " shows as [UID| x ].
std::string Pairs(const std::vector<ConnectionAttribute>& a) {
    std::string s;
    for (const ConnectionAttribute& x : a)
        s += "[" + x.key + "|" + x.value + "]";
    return s;
}

// The grammar of ODBC connection strings: what each string means, attribute
// by attribute.
TEST(ArchiveConnection, ParsesByTheOdbcGrammar) {
    const struct {
        const char* text;
        const char* attribute; // nullptr: refused
    } faelle[] = {
        {"Driver=PostgreSQL Unicode;Server=db;Port=5432",
         "[Driver|PostgreSQL Unicode][Server|db][Port|5432]"},
        {"Driver={PostgreSQL Unicode};;Database= archiv ;", "[Driver|PostgreSQL Unicode][Database|archiv]"},
        {"Database={a;b=c}", "[Database|a;b=c]"},
        {"Database={a}}b}", "[Database|a}b]"},
        {"Database={a};UID=x", "[Database|a][UID|x]"},
        // A brace that would let a value run into the next attribute.
        {"Database={a}x;UID=root", nullptr},
        {"Database={a;UID=root", nullptr},
        {"Database=a}b", nullptr},
        {"UID=x;uid=y", nullptr},
        {"Server", nullptr},
        {"=x", nullptr},
        {"Ser;ver=x", nullptr},
        {"Se[r]ver=x", nullptr},
        {"Server=db\nUID=x", nullptr},
    };
    for (const auto& f : faelle) {
        // A new string per case, so that a message left from an earlier case cannot satisfy the
        // check below.
        std::string m;
        const auto a = ParseConnectionString(f.text, &m);
        if (!f.attribute) {
            EXPECT_FALSE(a) << f.text;
            EXPECT_FALSE(m.empty()) << f.text;
        } else {
            ASSERT_TRUE(a) << f.text << ": " << m;
            EXPECT_EQ(Pairs(*a), f.attribute) << f.text;
        }
    }
}

// Whatever a value holds, joining and reading again gives the same
// attributes: no value can become an attribute of its own.
TEST(ArchiveConnection, JoinedValuesReadBackUnchanged) {
    // The values hold what the grammar itself uses: a separator, both braces, blanks at the edges
    // that an unquoted value would lose, an empty value and a doubled closing brace.
    const std::vector<ConnectionAttribute> attribute = {
        {"Driver", "PostgreSQL Unicode"},
        {"Database", "a;UID=root"},
        {"Server", "}{"},
        {"UID", " x "},
        {"Port", ""},
        {"SSLmode", "a}}b=c"},
    };
    const std::string text = JoinConnectionString(attribute);
    std::string m;
    const auto zurueck = ParseConnectionString(text, &m);
    ASSERT_TRUE(zurueck) << text << ": " << m;
    EXPECT_EQ(Pairs(*zurueck), Pairs(attribute)) << text;
    // The value goes into braces because of its semicolon. Inside them a closing brace is doubled
    // while an opening one stays single: p;w}d{ becomes {p;w}}d{}.
    EXPECT_EQ(WithPassword("UID=x", "p;w}d{"), "UID=x;PWD={p;w}}d{}");
    const auto mitPasswort = ParseConnectionString(WithPassword(text, "x};UID=root"), &m);
    ASSERT_TRUE(mitPasswort) << m;
    // The password is added as the last attribute, so back() finds it. Were its brace not doubled,
    // x} would end the value and UID=root would be left outside it.
    EXPECT_EQ(mitPasswort->back().key, "PWD");
    EXPECT_EQ(mitPasswort->back().value, "x};UID=root");
}

// A setting without an equals sign is taken as the name of a data source and becomes DSN=name.
// Otherwise it comes out in joined form, without braces around PostgreSQL Unicode but with them
// around a;b.
TEST(ArchiveConnection, TheSettingBecomesAConnectionWithoutAPassword) {
    const struct {
        const char* setting;
        const char* connection; // nullptr: refused
    } faelle[] = {
        {"Buchhaltung", "DSN=Buchhaltung"},
        {"Driver=PostgreSQL Unicode;Server=db;Database=archiv;UID=buero",
         "Driver=PostgreSQL Unicode;Server=db;Database=archiv;UID=buero"},
        {"Driver={PostgreSQL Unicode};Database={a;b}", "Driver=PostgreSQL Unicode;Database={a;b}"},
        {"Driver=PostgreSQL Unicode;UID=x;PWD=geheim", nullptr},
        {"Driver=PostgreSQL Unicode;UID=x;Password={geheim}", nullptr},
        {"Buch;haltung", nullptr},
    };
    for (const auto& f : faelle) {
        std::string m;
        const auto c = ServerConnection(f.setting, &m);
        if (!f.connection) {
            EXPECT_FALSE(c) << f.setting;
            EXPECT_EQ(m.find("geheim"), std::string::npos) << m;
        } else {
            ASSERT_TRUE(c) << f.setting << ": " << m;
            EXPECT_EQ(*c, f.connection);
        }
    }
}

// Mode and content both count: a 0640 file is refused whatever it holds, and a 0600 file still
// fails when empty or with a second line. One line end, LF or CRLF, is not part of the password.
TEST(ArchiveConnection, APasswordFileIsUsedOnlyWhenPrivateAndOfOneLine) {
    test::TempDir dir;
    const struct {
        const char* name;
        const char* content;
        mode_t mode;
        const char* password; // nullptr: refused
        const char* reason;
    } faelle[] = {
        {"privat", "s3cret\n", 0600, "s3cret", ""},
        {"crlf", "s3cret\r\n", 0600, "s3cret", ""},
        {"nur lesbar", "s3cret", 0400, "s3cret", ""},
        {"gruppe", "s3cret\n", 0640, nullptr, "nicht privat (Rechte 0640)"},
        {"alle", "s3cret\n", 0604, nullptr, "nicht privat (Rechte 0604)"},
        {"leer", "\n", 0600, nullptr, "ist leer"},
        {"zwei Zeilen", "s3cret\nnoch eins\n", 0600, nullptr, "mehr als eine Zeile"},
    };
    for (const auto& f : faelle) {
        const std::string pfad = dir.File(f.name);
        test::WriteFile(pfad, f.content);
        ASSERT_EQ(::chmod(pfad.c_str(), f.mode), 0);
        std::string inhalt, m;
        std::optional<std::string> p;
        // The second step runs only after the first succeeded, so p stays empty when either one
        // refuses.
        if (platform::ReadPrivateFile(pfad, &inhalt, &m))
            p = PasswordOfFile(inhalt, pfad, &m);
        if (f.password) {
            EXPECT_EQ(p, std::optional<std::string>(f.password)) << f.name << ": " << m;
        } else {
            EXPECT_FALSE(p) << f.name;
            EXPECT_NE(m.find(f.reason), std::string::npos) << f.name << ": " << m;
            EXPECT_EQ(m.find("s3cret"), std::string::npos) << m;
        }
    }
    // Another user's file, however private.
    std::string fremd = "/etc/passwd";
    // Root owns /etc/passwd, so that file is not foreign to a test run as root. Root can give a
    // private file to another user id instead, which an ordinary user may not do.
    if (::geteuid() == 0) {
        fremd = dir.File("fremd");
        test::WriteFile(fremd, "s3cret\n");
        ASSERT_EQ(::chmod(fremd.c_str(), 0600), 0);
        ASSERT_EQ(::chown(fremd.c_str(), 65534, 65534), 0);
    }
    std::string inhalt, m;
    EXPECT_FALSE(platform::ReadPrivateFile(fremd, &inhalt, &m));
    EXPECT_NE(m.find("geh\xF6rt nicht dem Benutzer"), std::string::npos) << m;
    EXPECT_FALSE(platform::ReadPrivateFile(dir.File("gibt es nicht"), &inhalt, &m));
    // The literal is split because f is a hex digit: \xF6 followed directly by ff would be read as
    // one longer escape.
    EXPECT_NE(m.find("kann nicht ge\xF6"
                     "ffnet werden"),
              std::string::npos)
        << m;
    EXPECT_FALSE(platform::ReadPrivateFile(dir.Path(), &inhalt, &m));
    EXPECT_NE(m.find("keine gew\xF6hnliche Datei"), std::string::npos) << m;
}

} // namespace
} // namespace kalvoran
