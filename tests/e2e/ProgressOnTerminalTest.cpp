#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PbxsimProcess.h"
#include "support/TempDir.h"

// kalvoran-cli collect shows "n von m" on stderr while stderr is a
// terminal, and nothing of it in a pipe or a log.
namespace kalvoran {
namespace {

using e2e::PbxsimProcess;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char b[4096];
        std::size_t n = 0;
        while ((n = std::fread(b, 1, sizeof b, p)) > 0)
            out.append(b, n);
        ::pclose(p);
    }
    return out;
}

// A networked pair: 40 charge records on A, 3 on B, collected once through a
// pipe and once on a pseudo-terminal, each from a simulator of its own.
std::string Collect(bool onTerminal) {
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"), "seed 9\n[A]\ngenerate charges 40\n[B]\ngenerate charges 3\n");
    PbxsimProcess sim({"--scenario", dir.File("s.txt")});
    test::WriteFile(dir.File("k.ini"),
                    "[Files]\r\nWorkPath=" + dir.Path() +
                        "/\r\n[Init]\r\nAnlSwVersion=51\r\nAnlVernetzt=1\r\n[Com]\r\nCOM1=" + sim.Path() +
                        "\r\n");
    const std::string cli = "'" + e2e::ProgramDir() + "/kalvoran-cli' collect charges -c '" +
                            dir.File("k.ini") + "' --out '" + dir.File("g.Gds") + "'";
    if (!onTerminal)
        return Output("timeout 60 " + cli + " 2>&1");
    return Output("timeout 60 python3 -c 'import pty,sys; pty.spawn(sys.argv[1:])' sh -c \"" + cli + "\"");
}

TEST(ProgressOnTerminal, CollectShowsEachExchangesTotalOnlyOnATerminal) {
    const std::string piped = Collect(false);
    EXPECT_NE(piped.find("43"), std::string::npos) << "the collection ran: " << piped;
    EXPECT_EQ(piped.find(" von 40"), std::string::npos) << piped;

    const std::string terminal = Collect(true);
    EXPECT_NE(terminal.find("1 von 40"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("40 von 40"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("3 von 3"), std::string::npos)
        << "B's total, from the statistics asked first: " << terminal;
}

} // namespace
} // namespace kalvoran
