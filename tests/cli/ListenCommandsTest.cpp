#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/ListsFixture.h"
#include "support/CliRun.h"

namespace kalvoran {
namespace {

using test::CliRun;
using test::PrjHeader;
using test::PrjSatz;
using test::RunCli;
using test::TlnHeader;
using test::TlnSatz;
using test::WriteFile;

class ListenCommands : public ::testing::Test {
protected:
    ListenCommands() {
        WriteFile(dir.File("A.TLN"), TlnHeader() +
                                         TlnSatz(0x21, 121, 2, "M\xFCller", "Vertrieb", "Innen", "Export") +
                                         TlnSatz(0x05, 300, 0, "Zentrale") + TlnSatz(255, 0, 0, "x") +
                                         TlnSatz(0x22, 1, 1, "nie gelesen"));
        WriteFile(dir.File("P.PRJ"),
                  PrjHeader() + PrjSatz(7, "Umbau", "Zeile 1\r\nZeile 2") + PrjSatz(12, "B\xFCro", ""));
        WriteFile(dir.File("AVON.DAT"), "030:Berlin\r\n0171:Mobilfunk D1\n089:M\xFCnchen Stadt\n");
        ini = dir.File("K.ini");
        WriteFile(ini, "[Files]\r\nProjectFile=" + dir.File("P.PRJ") +
                           "\r\nAvonFile=" + dir.File("AVON.DAT") + "\r\n");
    }
    test::TempDir dir;
    std::string ini;
};

TEST_F(ListenCommands, TlnShowPrintsTheEntriesInFileOrder) {
    const CliRun l = RunCli({"tln", "show", dir.File("A.TLN")});
    EXPECT_EQ(l.rc, 0) << l.err;
    // The first column is the record's number in hexadecimal with two digits, so 0x05 gives "05";
    // empty text fields keep their separators.
    EXPECT_EQ(l.out, "21;M\xC3\xBCller;2;121;Vertrieb;Innen;Export\n05;Zentrale;0;300;;;\n");
    WriteFile(dir.File("leer.TLN"), "");
    EXPECT_EQ(RunCli({"tln", "show", dir.File("leer.TLN")}).rc, 1);
    const CliRun fehlt = RunCli({"tln", "show", dir.File("fehlt.TLN")});
    EXPECT_EQ(fehlt.rc, 1);
    EXPECT_NE(fehlt.err.find("Teilnehmerdatenfile nicht gefunden"), std::string::npos);
    EXPECT_EQ(RunCli({"tln", "show"}).rc, 2);
    EXPECT_EQ(RunCli({"tln", "list", dir.File("A.TLN")}).rc, 2);
}

TEST_F(ListenCommands, PrjShowAndName) {
    CliRun l = RunCli({"prj", "show", dir.File("P.PRJ")});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "7;Umbau;Zeile 1\\nZeile 2\n12;B\xC3\xBCro;\n");
    for (const std::string& c : {std::string("-c"), "-c" + ini}) {
        std::vector<std::string> args{"prj", "name", "7", "8", "1000", "12"};
        args.push_back(c);
        if (c == "-c")
            args.push_back(ini);
        l = RunCli(args);
        EXPECT_EQ(l.rc, 0) << l.err;
        EXPECT_EQ(l.out, "[Umbau]\n[  8]\n[]\n[B\xC3\xBCro]\n");
    }
    EXPECT_EQ(RunCli({"prj", "show", dir.File("A.TLN")}).rc, 1);
    EXPECT_EQ(RunCli({"prj", "show", dir.File("fehlt.PRJ")}).rc, 1);
    // A ProjectFile that does not exist, or is none, leaves the default
    // project: the numbers' own texts, a warning, success.
    for (const std::string& datei : {dir.File("fehlt.PRJ"), dir.File("A.TLN")}) {
        const std::string andere = dir.File("andere.ini");
        WriteFile(andere, "[Files]\r\nProjectFile=" + datei + "\r\n");
        l = RunCli({"prj", "name", "7", "1000", "-c", andere});
        EXPECT_EQ(l.rc, 0) << datei << ": " << l.err;
        EXPECT_EQ(l.out, "[  7]\n[]\n") << datei;
        EXPECT_NE(l.err.find("es gilt das Standardprojekt"), std::string::npos) << l.err;
    }
    EXPECT_EQ(RunCli({"prj", "name", "x", "-c", ini}).rc, 2);
    EXPECT_EQ(RunCli({"prj", "name", "-c", ini}).rc, 2);
}

TEST_F(ListenCommands, OrtAndAvonSearch) {
    CliRun l = RunCli({"ort", "0301234", "01711", "089555", "0401", "--with-number", "-c" + ini});
    EXPECT_EQ(l.rc, 0) << l.err;
    // The longest part of the input that is a listed code decides the place: 0301234 splits into
    // 030 (Berlin) and 1234. Names end at the first blank, so "Mobilfunk D1" becomes "Mobilfunk".
    // 0401 has no listed code and gives "-".
    EXPECT_EQ(l.out, "Ort (Berlin), Rufnummer 1234\nMobilfunk\nOrt (M\xC3\xBCnchen), Rufnummer 555\n-\n");
    l = RunCli({"ort", "01711", "089555", "-c", ini});
    EXPECT_EQ(l.out, "\nM\xC3\xBCnchen\n"); // a "01" code leaves the empty output as it is
    l = RunCli({"avon", "search", "m", "-c", ini});
    EXPECT_EQ(l.rc, 0) << l.err;
    // A small "m" finds names with a capital M; the "0" below finds entries by their code instead.
    EXPECT_EQ(l.out, "0171;Mobilfunk\n089;M\xC3\xBCnchen\n");
    l = RunCli({"avon", "search", "0", "-c", ini});
    EXPECT_EQ(l.out, "030;Berlin\n0171;Mobilfunk\n089;M\xC3\xBCnchen\n");

    // The ini file is rewritten between runs, so each later call sees a different area code file:
    // first a missing one, then an empty one.
    WriteFile(ini, "[Files]\r\nAvonFile=" + dir.File("fehlt.DAT") + "\r\n");
    EXPECT_EQ(RunCli({"ort", "0301234", "-c", ini}).rc, 1);
    EXPECT_EQ(RunCli({"avon", "search", "m", "-c", ini}).rc, 1);
    WriteFile(dir.File("leer.DAT"), "");
    WriteFile(ini, "[Files]\r\nAvonFile=" + dir.File("leer.DAT") + "\r\n");
    l = RunCli({"ort", "0301234", "-c", ini});
    EXPECT_EQ(l.rc, 1);
    EXPECT_NE(l.err.find("File leer"), std::string::npos);
    EXPECT_EQ(RunCli({"ort", "-c", ini}).rc, 2);
    EXPECT_EQ(RunCli({"avon", "find", "m"}).rc, 2);
}

} // namespace
} // namespace kalvoran
