#include "data/DownloadNote.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

// The message names the saved file (or says nothing was saved), that the
// reading stopped early, and what each exchange gave.
TEST(DownloadNote, MessageAndStatusSayWhatWasRead) {
    const struct {
        const char* name;
        DownloadNote note;
        DatenArt art;
        const char* message;
        const char* status;
    } faelle[] = {
        {"one exchange, saved",
         {37, 0, false, false, "/daten/050398.Gds"},
         DatenArt::Charges,
         "Die Geb\xFChrendaten wurden in /daten/050398.Gds gespeichert.\nDas Lesen wurde vorzeitig beendet, "
         "die "
         "Daten sind unvollst\xE4ndig.\nGelesen: 37 Datens\xE4tze von Anlage A.",
         "Unvollst\xE4ndig gelesen: 37 Datens\xE4tze von Anlage A"},
        {"B never reached, not saved",
         {1, 0, true, false, ""},
         DatenArt::Charges,
         "Das Lesen der Geb\xFChrendaten wurde vorzeitig beendet, die Daten sind unvollst\xE4ndig und nicht "
         "gespeichert.\nGelesen: 1 Datensatz von Anlage A, Anlage B nicht gelesen.",
         "Unvollst\xE4ndig gelesen: 1 Datensatz von Anlage A, Anlage B nicht gelesen"},
        {"stopped in B, calls",
         {120, 5, true, true, ""},
         DatenArt::Anrufe,
         "Das Lesen der Anrufdaten wurde vorzeitig beendet, die Daten sind unvollst\xE4ndig und nicht "
         "gespeichert.\nGelesen: 120 Datens\xE4tze von Anlage A, 5 von Anlage B.",
         "Unvollst\xE4ndig gelesen: 120 Datens\xE4tze von Anlage A, 5 von Anlage B"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(CutShortMessage(f.note, f.art), f.message);
        EXPECT_EQ(CutShortStatus(f.note), f.status);
    }
}

// The stored note takes the file of the automatic save, or none; without a
// note there is nothing to say.
TEST(DownloadNote, AfterTheSaveTheNoteNamesItsFile) {
    std::optional<DownloadNote> note;
    EXPECT_FALSE(CutShortAfterSave(note, DatenArt::Charges, true, "x.Gds"));
    note = DownloadNote{8, 0, false, false, ""};
    const auto text = CutShortAfterSave(note, DatenArt::Charges, true, "/d/050398.Gds");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("/d/050398.Gds gespeichert"), std::string::npos);
    EXPECT_EQ(note->file, "/d/050398.Gds");
    ASSERT_TRUE(CutShortAfterSave(note, DatenArt::Charges, false, "/d/050398.Gds"));
    EXPECT_EQ(note->file, "");
}

} // namespace
} // namespace kalvoran
