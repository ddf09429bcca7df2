/*
 * Checks the two steps that guard downloaded records before they are deleted. First, a saved file
 * is read back and compared with the records in memory, and a difference is described in text.
 * Second, the question asked before deleting carries a warning as long as the last download has
 * not passed such a comparison. The marks in the data container link the two: a verified save
 * clears the mark that DeleteQuestion looks at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DataFileCommands.h"
#include "data/DateiFormat.h"
#include "data/DeleteGuard.h"
#include "data/GebDaten.h"
#include "data/VerifySavedFile.h"
#include "settings/Grundeinst.h"
#include "support/DataFileFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;

// A saved file passes only when it holds exactly what was downloaded.
TEST(VerifySavedFile, OnlyAnIdenticalFilePasses) {
    test::TempDir dir;
    const std::vector<GebSatz> geb = {Charge(0x21, 98, 3, 5, 9, 5, 120, 70000, "0891234", 1, 2, 7),
                                      Charge(0x22, 98, 3, 6, 10, 0, 30, 1000, "030555", 0, 1, 0xFFFF)};
    // The damaged variants below are made from these good bytes, so each differs from them in one
    // known way.
    const std::string gut = GebDateiBytes(geb);
    struct Case {
        const char* name;
        std::string bytes;
        bool gleich;
        // Searched for as a part of the reported difference. The empty text of the good case is
        // found in anything, so there only the flag counts.
        const char* reason;
    } cases[] = {
        {"gleich", gut, true, ""},
        {"ein Byte anders", gut.substr(0, gut.size() - 1) + static_cast<char>(gut.back() ^ 1), false,
         "Datensatz 2"},
        {"ein Satz fehlt", GebDateiBytes({geb.begin(), geb.begin() + 1}), false, "1 statt 2"},
        {"abgeschnitten", gut.substr(0, gut.size() - 5), false,
         "besch\xE4"
         "digt"},
        {"leer", "", false, "nicht gelesen"},
    };
    // Flipping the lowest bit of the last byte keeps the length and hits the second record, hence
    // Datensatz 2. Cutting five bytes leaves a broken record, while dropping a whole record leaves
    // a readable file with 1 instead of 2.
    for (const Case& c : cases) {
        test::WriteFile(dir.File("g.Gds"), c.bytes);
        const SavedFileCheck p = VerifyChargeFile(dir.File("g.Gds"), geb);
        EXPECT_EQ(p.Gleich, c.gleich) << c.name;
        EXPECT_NE(p.Difference.find(c.reason), std::string::npos) << c.name << ": " << p.Difference;
    }
    // A file that is not there counts as different, so a save that produced nothing cannot pass.
    EXPECT_FALSE(VerifyChargeFile(dir.File("fehlt.Gds"), geb).Gleich);

    const std::vector<AnrSatz> anr = {Call(0xAA, 98, 3, 5, 9, 5, "0891234", 300, 1, 10)};
    test::WriteFile(dir.File("a.ANR"), AnrDateiBytes(anr));
    EXPECT_TRUE(VerifyCallFile(dir.File("a.ANR"), anr).Gleich);
    // An empty list does not match a file with one record; the comparison also runs from the file
    // to the memory.
    EXPECT_FALSE(VerifyCallFile(dir.File("a.ANR"), {}).Gleich);
    EXPECT_FALSE(VerifyChargeFile(dir.File("a.ANR"), geb).Gleich) << "a call file is no charge file";
}

TEST(DeleteQuestion, WarnsOnlyWhileTheLastDownloadIsUnsaved) {
    auto geb = std::make_unique<GebDaten>();
    GebDaten& d = *geb;
    // Marks of its own for the calls, left at their defaults, to show that unsaved charges do not
    // put a warning before the question about calls.
    const RecordMarks anrufe;
    const std::string frage = DeleteQuestion(DatenArt::Charges, d.marks);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the text begins with these words.
    EXPECT_EQ(frage.rfind("Sind Sie sicher", 0), 0u) << frage;

    d.Anzahl = 1;
    d.marks.unverified = true;
    const std::string warnung = DeleteQuestion(DatenArt::Charges, d.marks);
    EXPECT_EQ(warnung.rfind("Die zuletzt gelesenen Geb\xFChrendaten wurden noch nicht gespeichert", 0), 0u);
    EXPECT_EQ(warnung.substr(warnung.size() - frage.size()), frage) << "the usual question follows";
    EXPECT_EQ(DeleteQuestion(DatenArt::Anrufe, anrufe).rfind("Sind Sie sicher", 0), 0u)
        << "the calls are saved";

    d.marks.unverified = false;
    EXPECT_EQ(DeleteQuestion(DatenArt::Charges, d.marks), frage);
}

// What clears the warning is a save that was read back, nothing else: a file
// loaded over the downloaded records (the user declined to save them) or a
// save into an older file leaves them unverified.
TEST(DeleteQuestion, OnlyAVerifiedSaveEndsTheWarning) {
    test::TempDir dir;
    const Grundeinst vorher = Settings();
    Settings().WorkPath = dir.Path() + "/";
    auto geb = std::make_unique<GebDaten>();
    GebDaten& d = *geb;
    d.Satz[0] = test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1);
    d.Anzahl = 1;
    // The two marks differ: unsaved speaks of what the container holds now, unverified of the last
    // download. Loading a file clears the first and must leave the second.
    d.marks.unsaved = true;
    d.marks.unverified = true;

    test::WriteFile(dir.File("alt.Gds"), GebDateiBytes(std::vector<GebSatz>{
                                             test::Charge(0x22, 98, 3, 4, 9, 5, 242, 10, "0301", 0, 1)}));
    ASSERT_TRUE(LoadDataFileAt(dir.File("alt.Gds"), d));
    EXPECT_FALSE(d.marks.unsaved) << "the container holds the file now";
    EXPECT_NE(DeleteQuestion(DatenArt::Charges, d.marks).find("noch nicht gespeichert"), std::string::npos)
        << "the downloaded records were never saved";

    // Loading has overwritten the container, so the downloaded record is put back before it is
    // saved.
    d.Satz[0] = test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1);
    d.Anzahl = 1;
    // Saves into WorkPath and reads the file back; only this success clears unverified and brings
    // the plain question back.
    ASSERT_TRUE(AutosaveCharges(d));
    EXPECT_EQ(DeleteQuestion(DatenArt::Charges, d.marks).rfind("Sind Sie sicher", 0), 0u)
        << "saved and read back";
    Settings() = vorher;
}

} // namespace
} // namespace kalvoran
