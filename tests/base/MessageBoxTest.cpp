/*
 * Checks the message box helpers with ScriptedMessageBoxes in place of real windows; it hands out
 * queued answers and records the text, title and flags of what would have been shown. The helpers
 * take their texts from the string table and add MB_TASKMODAL to the caller's flags.
 * CautiousAnswer is tested by itself, as a plain mapping from flags to a button.
 */
#include "base/MessageBox.h"

#include <gtest/gtest.h>

#include "base/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ScriptedMessageBoxes;

TEST(MessageBox, AskSaveChangesNamesFileWithoutDirectory) {
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"", "M\xF6"
             "chten Sie die \xC4nderungen in <Unbenannt >speichern"},
        {"C:\\Kalvoran\\daten\\Firma.TLB", "M\xF6"
                                           "chten Sie die \xC4nderungen in <Firma.TLB >speichern"},
        {"/home/u/daten/tel.tlb", "M\xF6"
                                  "chten Sie die \xC4nderungen in <tel.tlb >speichern"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case makes Boxes()[0] the box of this case.
        ScriptedMessageBoxes boxes;
        boxes.Answer(IDNO);
        EXPECT_EQ(AskSaveChanges(c.file), IDNO);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.shown);
        EXPECT_EQ(boxes.Boxes()[0].title, "Info");
        EXPECT_EQ(boxes.Boxes()[0].flags, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    }
}

TEST(MessageBox, FileExistsAsksOnlyWhenItShould) {
    test::TempDir dir;
    const std::string present = dir.File("da.Gds");
    test::WriteFile(present, "x");
    // The result is true when the file is there and is to be kept. Agreeing to replace it
    // therefore gives false, as does force, which skips the question; with ask 0 the call is a
    // plain test for existence.
    struct Case {
        std::string path;
        int ask, force;
        int answer; // 0 = no box expected
        bool result;
    };
    const Case cases[] = {
        {dir.File("fehlt.Gds"), 1, 0, 0, false}, {present, 0, 0, 0, true},    {present, 1, 1, 0, false},
        {present, 1, 0, IDYES, false},           {present, 1, 0, IDNO, true},
    };
    for (const auto& c : cases) {
        ScriptedMessageBoxes boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        EXPECT_EQ(FileExists(c.path, c.ask, c.force), c.result) << c.path << " " << c.ask << c.force;
        ASSERT_EQ(boxes.Boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Boxes()[0].text,
                      "Soll die bereits existierende Datei <" + present + "> ersetzt werden ?");
            EXPECT_EQ(boxes.Boxes()[0].flags, MB_YESNO | MB_ICONINFORMATION | MB_TASKMODAL);
        }
    }
}

TEST(MessageBox, FileExistsFindsBackslashPaths) {
    test::TempDir dir;
    test::WriteFile(dir.File("a.TLB"), "x");
    // The backslash is no separator to the file system here, so FileExists has to translate the
    // path before looking.
    EXPECT_TRUE(FileExists(dir.Path() + "\\a.TLB", 0, 0));
}

TEST(MessageBox, TextsAreCutToTheirBuffers) {
    ScriptedMessageBoxes boxes;
    const std::string longName(300, 'x');
    // The cut applies to the finished text, not to the name: 31 characters of fixed text leave
    // room for 208 of the 300 x.
    MsgBoxFmt(40005, 40080, MB_OK | MB_ICONERROR, longName.c_str());
    MsgBoxId(40272, 40080, MB_OK);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, ("Fehler bein Erzeugen des Files " + longName).substr(0, 239));
    EXPECT_EQ(boxes.Boxes()[0].title, "Fehler");
    EXPECT_EQ(boxes.Boxes()[0].flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EXPECT_EQ(boxes.Boxes()[1].text, LoadStr(40272)); // 169 characters: below the cut, kept whole
}

// Cancel wins wherever the box has it, No stands in for it in a yes/no box, and OK is given when
// it is the sole button.
TEST(MessageBox, WithoutWindowTheSafeButtonIsPressed) {
    EXPECT_EQ(CautiousAnswer(MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(CautiousAnswer(MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(CautiousAnswer(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(CautiousAnswer(MB_OKCANCEL), IDCANCEL);
}

} // namespace
} // namespace kalvoran
