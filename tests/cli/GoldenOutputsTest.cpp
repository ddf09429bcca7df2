// The outputs of the commands whose texts are built for speed (the exchange
// sort, the cell and line texts, the phone-book exports), held byte for byte
// against files the program wrote before those texts were rewritten. The
// inputs in golden/ are generated (shuffled old-version records with many
// equal times, amounts beyond 16 bits, unknown amounts, entries with commas,
// quotes, line breaks and umlauts); so are the expected files beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::RunCli;

std::string Golden(const std::string& name) {
    return test::SourceRoot() + "/tests/cli/golden/" + name;
}

TEST(GoldenOutputs, CommandsWriteTheSameBytesAsBefore) {
    struct Case {
        const char* name;
        std::vector<std::string> args; // IN: the golden input, OUT: a file in a fresh folder
        const char* expected;
        bool toFile; // the command writes OUT, else its standard output is compared
    } const cases[] = {
        {"convert sorts like the exchange", {"convert", "IN:v207.Gds", "OUT"}, "v207-convert.Gds", true},
        {"show of the sorted records", {"show", "IN:v207.Gds"}, "v207-show.txt", false},
        {"evaluate", {"evaluate", "IN:g.Gds"}, "g-evaluate.txt", false},
        {"evaluate sorted by amount",
         {"evaluate", "IN:g.Gds", "--sort", "6:desc"},
         "g-evaluate-sort6desc.txt",
         false},
        {"print list as text", {"print", "list", "IN:g.Gds", "--text", "OUT"}, "g-print-list.txt", true},
        {"calls", {"calls", "IN:calls.ANR"}, "calls.txt", false},
        {"print calls as text", {"print", "calls", "IN:calls.ANR", "--text", "OUT"}, "calls-print.txt", true},
        {"telb show", {"telb", "show", "IN:telb.TLB"}, "telb-show.txt", false},
        {"telb export-ascii", {"telb", "export-ascii", "IN:telb.TLB", "OUT"}, "telb-export.Asc", true},
        {"telb export-csv", {"telb", "export-csv", "IN:telb.TLB", "OUT"}, "telb-export.csv", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string out = dir.File("out");
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a == "OUT" ? out : a.rfind("IN:", 0) == 0 ? Golden(a.substr(3)) : a);
        // The expected files were written under the currency stored in the
        // ini file, whatever the machine's locale says, and in the plain CSV form.
        test::WriteFile(dir.File("k.ini"), "[Init]\r\nsCurrency=DM\r\nCsvTrenner=\r\n");
        args.insert(args.end(), {"-c", dir.File("k.ini")});
        const test::CliRun r = RunCli(args);
        ASSERT_EQ(r.rc, 0) << r.err;
        const std::string got = c.toFile ? ReadFile(out) : r.out;
        const std::string expected = ReadFile(Golden(c.expected));
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(got == expected) << "differs from " << c.expected << " (" << got.size() << " against "
                                     << expected.size() << " bytes)";
    }
}

// Every command's and subcommand's --help, as it read before the help came
// from the option tables: "### ARGS" then the text.
TEST(GoldenOutputs, HelpTextsAreTheSameAsBefore) {
    const std::string golden = ReadFile(Golden("help.txt"));
    ASSERT_FALSE(golden.empty());
    std::size_t at = 0;
    while (at < golden.size()) {
        ASSERT_EQ(golden.compare(at, 4, "### "), 0) << at;
        const std::size_t lineEnd = golden.find('\n', at);
        const std::string call = golden.substr(at + 4, lineEnd - at - 4);
        std::size_t next = golden.find("\n### ", lineEnd);
        next = next == std::string::npos ? golden.size() : next + 1;
        std::vector<std::string> args;
        for (std::size_t p = 0; p < call.size();) {
            const std::size_t space = std::min(call.find(' ', p), call.size());
            args.push_back(call.substr(p, space - p));
            p = space + 1;
        }
        const test::CliRun r = RunCli(args);
        EXPECT_EQ(r.rc, 0) << call;
        EXPECT_EQ(r.out, golden.substr(lineEnd + 1, next - lineEnd - 1)) << call;
        EXPECT_EQ(r.err, "") << call;
        at = next;
    }
}

} // namespace
} // namespace kalvoran
