// The option tables of kalvoran-cli: what they accept, the first problem they
// name, and the help they print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"

namespace kalvoran::cli {
namespace {

bool AtMostTwo(const std::string& option, const std::string& value) {
    return value.size() <= 2 || UsageProblem(option + " zu lang: " + value);
}

OptionTable Table(OptionSyntax syntax = OptionSyntax::DashAndMore) {
    return {.options = {IniOption("Einstellungsdatei"),
                        {.name = "--out", .argument = "DATEI", .help = "Ausgabe", .emptyIsMissing = true},
                        {.name = "--n", .argument = "N", .help = "Zahl", .check = AtMostTwo},
                        {.name = "--flag", .help = "ein Schalter"},
                        {.name = "--site", .argument = "NAME"}},
            .syntax = syntax};
}

// The problem a parse recorded, as PrintUsageProblem would print it.
std::string Problem() {
    testing::internal::CaptureStderr();
    PrintUsageProblem();
    std::string text = testing::internal::GetCapturedStderr();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(OptionParser, TakesOptionsAndWordsInAnyOrder) {
    ClearUsageProblem();
    ParsedArgs p;
    ASSERT_TRUE(ParseArgs(
        {"a", "-cone.ini", "--site", "x", "--flag", "b", "--site", "y", "-c", "two.ini", "--n", "12"},
        Table(), p));
    EXPECT_EQ(p.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.Last("-c"), "two.ini"); // the later one counts
    EXPECT_EQ(p.All("--site"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(p.Has("--flag"));
    EXPECT_FALSE(p.Has("--out"));
    EXPECT_EQ(p.Last("--out"), std::nullopt);
    EXPECT_EQ(p.Last("--n"), "12");
}

TEST(OptionParser, NamesTheFirstProblemWhereItStands) {
    const struct {
        std::vector<std::string> args;
        OptionSyntax syntax;
        std::string problem;
    } cases[] = {
        {{"--bogus", "--n", "123"}, OptionSyntax::DashAndMore, "Unbekannte Option: --bogus"},
        {{"--n", "123", "--bogus"}, OptionSyntax::DashAndMore, "--n zu lang: 123"},
        {{"--out"}, OptionSyntax::DashAndMore, "Zur Option --out fehlt der Wert."},
        {{"--out", ""}, OptionSyntax::DashAndMore, "Zur Option --out fehlt der Wert."},
        {{"-c"}, OptionSyntax::DashAndMore, "Zur Option -c fehlt der Name der Einstellungsdatei."},
        {{"-"}, OptionSyntax::Dash, "Unbekannte Option: -"},
        {{"-5"}, OptionSyntax::DashAndMore, "Unbekannte Option: -5"},
        {{"--x\xC3\xA4"}, OptionSyntax::DoubleDash, "Unbekannte Option: --x\xC3\xA4"},
    };
    for (const auto& c : cases) {
        ClearUsageProblem();
        ParsedArgs p;
        EXPECT_FALSE(ParseArgs(c.args, Table(c.syntax), p)) << c.args[0];
        EXPECT_EQ(Problem(), c.problem) << c.args[0];
    }
}

TEST(OptionParser, TheSyntaxSaysWhatIsAWord) {
    const struct {
        OptionSyntax syntax;
        std::vector<std::string> words; // each taken as a word
    } cases[] = {
        {OptionSyntax::DashAndMore, {"-", ""}},
        {OptionSyntax::DoubleDash, {"-", "-5", "-x"}},
    };
    for (const auto& c : cases) {
        ClearUsageProblem();
        ParsedArgs p;
        EXPECT_TRUE(ParseArgs(c.words, Table(c.syntax), p)) << Problem();
        EXPECT_EQ(p.words, c.words);
    }
    // An empty value is a value where the option does not refuse it.
    ParsedArgs p;
    ASSERT_TRUE(ParseArgs({"--site", "", "-c", ""}, Table(), p));
    EXPECT_EQ(p.Last("--site"), "");
    EXPECT_EQ(p.Last("-c"), "");
}

TEST(OptionParser, MoreWordsThanAllowedAreRefusedWhereTheyStand) {
    OptionTable t = Table();
    t.maxWords = 1;
    ClearUsageProblem();
    ParsedArgs p;
    EXPECT_FALSE(ParseArgs({"a", "b", "--bogus"}, t, p));
    EXPECT_EQ(Problem(), "Zu viel: b");
}

TEST(OptionParser, HelpAlignsTheDescriptionsAndLeavesOutUnlistedOptions) {
    OptionTable t = Table();
    t.options.push_back(
        {.name = "--a-rather-long-option", .argument = "WERT", .help = "darunter\nund weiter"});
    t.options.push_back({.name = "--from", .argument = "X", .help = "Beginn", .label = "--from X, --to X"});
    t.options.push_back({.help = "ein Hinweis\nin zwei Zeilen"});
    EXPECT_EQ(OptionsHelp(t), "  -c DATEI, -cDATEI   Einstellungsdatei\n"
                              "  --out DATEI         Ausgabe\n"
                              "  --n N               Zahl\n"
                              "  --flag              ein Schalter\n"
                              "  --a-rather-long-option WERT\n"
                              "                      darunter\n"
                              "                      und weiter\n"
                              "  --from X, --to X    Beginn\n"
                              "  ein Hinweis\n"
                              "  in zwei Zeilen\n");
    t.helpColumn = 24;
    const std::string wider = OptionsHelp(t);
    EXPECT_EQ(wider.substr(0, wider.find('\n')), "  -c DATEI, -cDATEI     Einstellungsdatei");
}

TEST(OptionParser, SecondsAreWholeAndAtLeastOne) {
    EXPECT_EQ(ParseSeconds("1"), 1);
    EXPECT_EQ(ParseSeconds("999999"), 999999);
    for (const char* wrong : {"", "0", "-1", "1.5", "1234567", "12s"})
        EXPECT_EQ(ParseSeconds(wrong), std::nullopt) << wrong;
}

} // namespace
} // namespace kalvoran::cli
