/*
 * Checks the look-up of a place by telephone number in a text directory of "code:place" lines. The
 * file named in the settings is reached in three ways: through a cache, afresh without one, and by
 * the interactive search, which also matches places. Expected results come from hand-written cases
 * and from a plain walk over the same bytes, run as a reference on random directories. The
 * settings and the recorded message boxes are shared state, so a test must write its file before
 * it looks anything up and counts boxes from its own start.
 */
#include "lists/Avon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "lists/ListenDatei.h"
#include "lists/ListsFixture.h"

namespace kalvoran {
namespace {

using test::WriteFile;

// Sorted by code, with CR LF line ends in places and a place of several words.
const char kVerzeichnis[] = "030:Berlin\r\n"
                            "0171:Mobilfunk D1\n"
                            "0180:Service-Dienste\n"
                            "089:M\xFCnchen Stadt\n"
                            "08920:Ottobrunn\n"
                            "0892:Unterhaching\n"
                            "0049:Deutschland\n";

// The constructor sets only the path and creates no file, so a test that skips Schreiben starts
// with a missing directory. GoogleTest builds a new fixture for each test, so no cache entry
// passes from one test to the next.
class AvonTest : public ::testing::Test, protected test::ListenTest {
protected:
    AvonTest() { Settings().AvonFile = dir.File("AVON.DAT"); }
    void Schreiben(const std::string& text) { WriteFile(Settings().AvonFile, text); }
    AreaCodeCache cache;
};

TEST_F(AvonTest, LooksUpThePlaceOfANumber) {
    Schreiben(kVerzeichnis);
    struct Case {
        const char* nummer;
        int mitNummer;
        // 1 when a code fits, even if the output stays as it was, otherwise 0.
        int result;
        const char* output;
    } faelle[] = {
        {"0301234", 1, 1, "Ort (Berlin), Rufnummer 1234"},
        {"0301234", 0, 1, "Berlin"},
        {"089123", 1, 1, "Ort (M\xFCnchen), Rufnummer 123"},
        {"0892099", 1, 1, "Ort (M\xFCnchen), Rufnummer 2099"}, // the first code that fits wins
        {"0892199", 0, 1, "M\xFCnchen"},
        {"01711234", 1, 1, "Mobilfunk"},
        {"01711234", 0, 1, "vorher"}, // "01" codes leave the output alone
        {"0180555", 0, 1, "vorher"},
        {"0401234", 1, 0, "vorher"}, // no group
        {"0170123", 1, 0, "vorher"}, // group, but no code of it fits
        {"03", 1, 0, "vorher"},
        {"", 1, 0, "vorher"},
    };
    for (const Case& f : faelle) {
        // Both paths must agree on each case. The cache is kept from case to case, while the other
        // call works without it.
        for (const bool gehalten : {true, false}) {
            // A known word before the call shows whether the output was left alone or merely set
            // to something empty.
            std::string output = "vorher";
            const int gefunden = gehalten ? OrtNachschlagen(cache, nullptr, f.nummer, output, f.mitNummer)
                                          : OrtNachschlagenOhneCache(nullptr, f.nummer, output, f.mitNummer);
            EXPECT_EQ(gefunden, f.result) << f.nummer;
            EXPECT_EQ(output, f.output) << f.nummer << " " << f.mitNummer;
        }
    }
    EXPECT_TRUE(boxen.Boxes().empty());
}

// The group for "089555" begins at 0891 and ends at the 0401 line. The fitting code 089 comes
// after that break and is not reached, hence 0, although a search of the whole file would find it.
TEST_F(AvonTest, AnUnsortedFileStopsAtTheEndOfTheFirstGroup) {
    Schreiben("0891:Erste\n0401:Hamburg\n089:M\xFCnchen\n");
    std::string output;
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "089555", output, 0), 0);
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0891555", output, 0), 1);
    EXPECT_EQ(output, "Erste");
}

TEST_F(AvonTest, CachedLookUpsGiveWhatTheWalkOverTheBytesGives) {
    // A fixed seed with plain remainders instead of a library distribution gives the same files
    // and numbers on every run, so a failure can be repeated.
    std::mt19937 rng(4711);
    // Only the digits 0 to 3 occur, so the short codes often share beginnings and many numbers hit
    // a group or a code.
    auto ziffer = [&] { return static_cast<char>('0' + rng() % 4); };
    for (int datei = 0; datei < 30; ++datei) {
        std::string text;
        const int zeilen = static_cast<int>(rng() % 60);
        for (int z = 0; z < zeilen; ++z) {
            // Codes have 2 to 5 characters and the numbers below 3 to 7. Codes repeat and stand in
            // no order, which tests the ends of groups as well.
            std::string code(1, '0');
            for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n)
                code += ziffer();
            // On average one line in ten lacks its colon, one is blank and one has a second word
            // with a CR LF end.
            const unsigned art = rng() % 10;
            if (art == 0)
                text += code + "\n"; // no colon
            else if (art == 1)
                text += "\n";
            else
                text += code + ":Ort" + std::to_string(z) + (art == 2 ? " Zusatz\r\n" : "\n");
        }
        Schreiben(text);
        cache.Clear(); // files of one size written within a clock tick look alike
        for (int k = 0; k < 200; ++k) {
            std::string n(1, '0');
            for (int len = 2 + static_cast<int>(rng() % 5); len > 0; --len)
                n += ziffer();
            for (int flag : {0, 1}) {
                // Both outputs start alike, so a look-up that changes its output where the
                // reference does not is noticed too.
                std::string expected = "x", bekommen = "x";
                const int raw = OrtSuchenInBytes(text, n, expected, flag);
                EXPECT_EQ(OrtNachschlagen(cache, nullptr, n, bekommen, flag), raw) << text << "\n" << n;
                EXPECT_EQ(bekommen, expected) << n;
            }
        }
    }
}

// The cache is never cleared here; each change must be noticed by the look-up itself. It is seen
// by size, by time and by path in turn.
TEST_F(AvonTest, TheDirectoryIsReadAgainWhenTheFileChanges) {
    Schreiben("089:M\xFCnchen\n");
    std::string output;
    ASSERT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 1);
    EXPECT_EQ(output, "M\xFCnchen");

    // 13 bytes instead of 12, because the umlaut was a single byte.
    Schreiben("089:Muenchen\n"); // another size
    ASSERT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 1);
    EXPECT_EQ(output, "Muenchen");

    Schreiben("089:Muenchxn\n"); // the same size, a later time
    // The size stays at 13 bytes, so the time alone must tell. It is set 5 seconds ahead because
    // two quick writes could otherwise carry the same time.
    std::filesystem::last_write_time(Settings().AvonFile,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    ASSERT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 1);
    EXPECT_EQ(output, "Muenchxn");

    Settings().AvonFile = dir.File("ANDERS.DAT");
    WriteFile(Settings().AvonFile, "089:Anders\n");
    ASSERT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 1);
    EXPECT_EQ(output, "Anders");
}

TEST_F(AvonTest, MissingFilesAreSilentBrokenOnesSayItOnce) {
    std::string output;
    // Nothing has been written yet, so this is the missing file; the next call has no file name at
    // all. Both count as "no directory", not as an error.
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 0);
    Settings().AvonFile.clear();
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 0);
    EXPECT_TRUE(boxen.Boxes().empty());

    Settings().AvonFile = dir.File("AVON.DAT");
    Schreiben("");
    // Three look-ups give one box: the failure is remembered for the unchanged file.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 0);
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(TextDerBox(0), "File leer");

    std::filesystem::remove(Settings().AvonFile);
    // The same path now names a directory. That is a different failure, so it is reported once
    // more, and again only once.
    std::filesystem::create_directory(Settings().AvonFile);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0891", output, 0), 0);
    ASSERT_EQ(boxen.Boxes().size(), 2u);
    // The literal is split after \xF6 because the following "ff" are hex digits and would be taken
    // into the escape.
    EXPECT_EQ(TextDerBox(1), "Fehler bein\xF6"
                             "ffnen des Files " +
                                 Settings().AvonFile);
}

// The directory is read whole, however large; beyond what memory takes it
// says so instead of searching a part.
TEST_F(AvonTest, LargeFilesAreReadWholeOrRefusedWithNotEnoughMemory) {
    std::string gross;
    // Stops just above 17 MB, so the line added afterwards lies wholly behind the 16 MB mark. A
    // reader that stopped there would miss 0999.
    while (gross.size() <= (17u << 20))
        gross += "0301:Berlin-Mitte und Umgebung mit sehr vielen Worten\n";
    gross += "0999:Zuletzt\n";
    Schreiben(gross);
    std::string output;
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0999123", output, 1), 1) << "the line behind 16 MB";
    EXPECT_EQ(output, "Ort (Zuletzt), Rufnummer 123");
    EXPECT_TRUE(boxen.Boxes().empty());

    // A sparse file: no byte of it is read.
    ASSERT_EQ(::truncate(Settings().AvonFile.c_str(), static_cast<off_t>(kAvonGrenze + 1)), 0);
    // The file is now one byte over the limit. Loading must return 0 and leave this object
    // unloaded, not partly filled.
    AvonDaten d;
    EXPECT_EQ(AvonLaden(nullptr, 0, d), 0);
    EXPECT_FALSE(d.Geladen());
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(TextDerBox(0), "Nicht genug Speicher.");
}

// A device that gives its bytes in blocks of 10 and fails after `gut`.
AvonReader CancellingReader(const std::string& bytes, std::size_t gut) {
    // The bytes are captured by value, so the reader may outlive the string it was made from. The
    // position lives in the closure and moves on with each call, which is why the lambda is
    // mutable.
    return [bytes, gut, pos = std::size_t{0}](char* ziel, std::size_t n) mutable {
        // With `gut` 25 the calls give 10, 10, 5 and then 0. The inner minimum keeps the unsigned
        // subtraction from wrapping. `gut` must not exceed the size of the bytes, or the count
        // could promise more than was copied.
        const std::size_t k = std::min({n, std::size_t{10}, gut - std::min(gut, pos)});
        bytes.copy(ziel, k, pos);
        pos += k;
        return k;
    };
}

TEST_F(AvonTest, AReadErrorKeepsWhatWasReadAndNothingReadSaysFileEmpty) {
    const std::string text = kVerzeichnis;
    // 25 bytes end inside the second line, after "0171:Mobilfun". The part is kept as it is and
    // the status is still Gelesen.
    const ListenDateiInhalt teil = AvonBytesLesen(CancellingReader(text, 25), text.size());
    EXPECT_EQ(teil.Status, ReadStatus::Gelesen);
    EXPECT_EQ(teil.Bytes, text.substr(0, 25));
    EXPECT_EQ(AvonBytesLesen(CancellingReader(text, text.size()), text.size()).Bytes, text);

    const ListenDateiInhalt leer = AvonBytesLesen(CancellingReader(text, 0), text.size());
    EXPECT_EQ(leer.Status, ReadStatus::Gelesen);
    EXPECT_EQ(leer.Bytes, "");
}

TEST_F(AvonTest, FilesWithoutColonsOrWithLongLinesOrZeroBytes) {
    // The zero byte is added as a counted string, since inside a literal it would end the text
    // there.
    Schreiben("0401 Erste\n" + std::string(70000, 'z') + "\n089:M\xFCnchen\n" + std::string(1, '\0') +
              "0301:Berlin\n");
    std::string output = "vorher";
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0401555", output, 1), 0); // "0401 Erste" does not begin it
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "0301", output, 0), 0);    // behind the zero byte
    AvonDaten d;
    ASSERT_EQ(AvonLaden(nullptr, 0, d), 1);
    // Reading stops at the zero byte, so the Berlin line is not counted. A line without a colon
    // counts and is all code with an empty place.
    EXPECT_EQ(d.ZeilenAnzahl(), 3u);
    EXPECT_EQ(d.Code(0), "0401 Erste");
    EXPECT_EQ(d.OrtWort(0), "");
    // More than 16 bits can count, so a line length must not be kept in a 16-bit field.
    EXPECT_EQ(d.Code(1).size(), 70000u);
    EXPECT_EQ(OrtNachschlagen(cache, nullptr, "089555", output, 1), 1);
    EXPECT_EQ(output, "Ort (M\xFCnchen), Rufnummer 555");
}

TEST_F(AvonTest, SearchByCodeOrPlaceInFileOrder) {
    Schreiben(kVerzeichnis);
    AvonSearch s;
    s.Oeffnen(nullptr);
    ASSERT_TRUE(s.Daten().Geladen());
    // An empty text starts no search, and false says that the rows need no redraw.
    EXPECT_FALSE(s.TextGeaendert(nullptr, ""));
    ASSERT_TRUE(s.TextGeaendert(nullptr, "089"));
    ASSERT_EQ(s.Zeilen(), 3u);
    EXPECT_EQ(s.Rufnummer(0), "089");
    EXPECT_EQ(s.OrtLand(0), "M\xFCnchen"); // the first word only
    // Rows keep the file order: 08920 stands at row 1, before the shorter 0892.
    EXPECT_EQ(s.Rufnummer(2), "0892");
    EXPECT_FALSE(s.TextGeaendert(nullptr, "089")); // the same text again: no search

    ASSERT_TRUE(s.TextGeaendert(nullptr, "m"));
    ASSERT_EQ(s.Zeilen(), 2u); // "Mobilfunk" and "München", in any case
    // Upper and lower case are matched for the umlaut byte as well: \xDC finds \xFC.
    ASSERT_TRUE(s.TextGeaendert(nullptr, "M\xDCN"));
    ASSERT_EQ(s.Zeilen(), 1u);
    ASSERT_TRUE(s.TextGeaendert(nullptr, "MO"));
    ASSERT_EQ(s.Zeilen(), 1u);
    EXPECT_EQ(s.Rufnummer(0), "0171");
    ASSERT_TRUE(s.TextGeaendert(nullptr, "x"));
    EXPECT_EQ(s.Zeilen(), 0u);
    EXPECT_TRUE(boxen.Boxes().empty());
}

TEST_F(AvonTest, TheSearchAsksForAFileAndCopiesAtMost19Characters) {
    Settings().AvonFile = dir.File("fehlt.DAT");
    WriteFile(dir.File("ANDERS.DAT"), "0123456789012345678901:Lang\n");
    test::ScriptedFileDialogs files;
    // The answers are used in order: the first goes to Oeffnen, the second to the first search.
    files.Cancel();
    files.Choose(dir.File("ANDERS.DAT"));
    AvonSearch s;
    s.Oeffnen(nullptr); // cancelled: the dialog stays with an empty directory
    EXPECT_FALSE(s.Daten().Geladen());
    ASSERT_TRUE(s.TextGeaendert(nullptr, "0123"));
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(files.Requests()[0].fileName, dir.File("fehlt.DAT"));
    EXPECT_EQ(files.Requests()[0].filters.at(0).pattern, "*.DAT");
    EXPECT_EQ(Settings().AvonFile, dir.File("ANDERS.DAT")); // the chosen file is remembered
    ASSERT_EQ(s.Zeilen(), 1u);
    // The code has 22 digits; the copied text ends after the 19th.
    EXPECT_EQ(s.Kopiertext(0), "0123456789012345678");
}

TEST_F(AvonTest, ACancelledFileDialogIsNotReopenedAtEveryKeystroke) {
    Settings().AvonFile = dir.File("fehlt.DAT");
    WriteFile(dir.File("ANDERS.DAT"), "089:M\xFCnchen\n");
    // No answer is queued, and a request without one counts as cancelled.
    test::ScriptedFileDialogs files;
    AvonSearch s;
    s.Oeffnen(nullptr);            // cancelled
    s.TextGeaendert(nullptr, "0"); // the first search asks again: cancelled
    ASSERT_EQ(files.Requests().size(), 2u);
    s.TextGeaendert(nullptr, "08");
    s.TextGeaendert(nullptr, "089");
    EXPECT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(s.Zeilen(), 0u);

    // Emptying the field starts a new search, which asks once more.
    files.Choose(dir.File("ANDERS.DAT"));
    // The empty text ends the series of searches that shared one refusal, so the next character
    // may ask again.
    s.TextGeaendert(nullptr, "");
    s.TextGeaendert(nullptr, "08");
    ASSERT_EQ(files.Requests().size(), 3u);
    EXPECT_EQ(s.Zeilen(), 1u);
}

} // namespace
} // namespace kalvoran
