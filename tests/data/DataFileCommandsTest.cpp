/*
 * Runs the load, save, autosave and export commands against real files in a temporary folder, with
 * scripted answers in place of the dialogs. The commands take their paths and options from the
 * global Settings() and write the file name used back there, so the fixture resets the settings
 * and restores them. The unsaved mark of a container links the tests: a download sets it, a
 * complete save clears it, and closing or replacing asks the user while it is set. Failing writes
 * must leave old files, settings and marks as they were.
 */
#include "data/DataFileCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "settings/Grundeinst.h"
#include "support/DataFileFixtures.h"
#include "support/FailingWriter.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSaveChargesDialog.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;
using test::ReadFile;
using test::WriteFile;

const std::string kFehler = "Fehler";

// Fresh containers, the data directory in
// a temporary folder, today 5 March 1998.
class DataFileCommands : public ::testing::Test {
protected:
    // alt_ copies the global settings in the initializer list, before the body overwrites them;
    // the destructor puts that copy back for later tests.
    DataFileCommands() : clock_({1998, 3, 5, 9, 5, 0, 4}), alt_(Settings()) {
        Settings() = Grundeinst{};
        Settings().WorkPath = dir_.Path() + "/";
    }
    ~DataFileCommands() override { Settings() = alt_; }

    // Sets the records, the count and the range together, because a save goes by the range and can
    // change it. The marks are left alone, so a test sets unsaved itself.
    void TwoCharges() {
        GebDaten& d = geb_;
        d.Satz[0] = Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1);
        d.Satz[1] = Charge(0x22, 98, 3, 6, 10, 0, 242, 60, "030", 1, 12);
        d.Anzahl = 2;
        d.VonDatum = {98, 3, 5};
        d.BisDatum = {98, 3, 6};
    }
    // Copies the first two records whatever Anzahl says. After Leeren they would be blank, so
    // expected file contents have to be built before it.
    std::vector<GebSatz> Charges() const { return {geb_.Satz[0], geb_.Satz[1]}; }
    void OneCall() {
        anr_.Satz[0] = Call(0xAA, 98, 3, 5, 9, 5, "0891234");
        anr_.Anzahl = 1;
    }

    test::TempDir dir_;
    test::FakeClock clock_;
    // The scripted dialogs are not passed to the commands; they take effect by existing. Their
    // lists of boxes and requests grow over the whole test.
    test::ScriptedMessageBoxes boxes_;
    test::ScriptedFileDialogs files_;
    test::ScriptedSaveChargesDialog save_;
    Grundeinst alt_;
    GebDaten geb_;
    AnrDaten anr_;
};

TEST_F(DataFileCommands, AutosaveWritesTodaysFileAndNamesIt) {
    TwoCharges();
    // The name is made from the clock as day, month and year, two digits each: 5 March 1998 gives
    // 050398. Saving also writes the version text into Kennung, and a success shows no box.
    EXPECT_TRUE(AutosaveCharges(geb_));
    const std::string pfad = dir_.File("050398.Gds");
    EXPECT_EQ(Settings().GebFile, pfad);
    EXPECT_EQ(ReadFile(pfad), test::GebV300Datei(Charges()));
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_STREQ(geb_.Kennung.data(), "Gebuehrend. V3.00");
}

TEST_F(DataFileCommands, AutosaveOfARemoteQueryNeverShowsTheCode) {
    TwoCharges();
    // A non-empty FwzKz marks a remote query. The file name gets the fixed word FERN, so the code
    // itself does not end up in a folder listing.
    Settings().FwzKz = "1234";
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_EQ(Settings().GebFile, dir_.File("050398 FERN.Gds"));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("050398 FERN.Gds")));
}

TEST_F(DataFileCommands, AutosaveNeverReplacesAFileAndSaysWhichNameItUsed) {
    TwoCharges();
    const std::string pfad = dir_.File("050398.Gds");
    WriteFile(pfad, "morning download");
    WriteFile(dir_.File("050398-2.Gds"), "noon download");
    // The plain name and -2 are taken, so the search goes on to -3. The box names the file that
    // was in the way and the one written.
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_EQ(ReadFile(pfad), "morning download");
    EXPECT_EQ(ReadFile(dir_.File("050398-2.Gds")), "noon download");
    EXPECT_EQ(ReadFile(dir_.File("050398-3.Gds")), test::GebV300Datei(Charges()));
    EXPECT_EQ(Settings().GebFile, dir_.File("050398-3.Gds"));
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << "no question: nothing is replaced";
    EXPECT_EQ(boxes_.Boxes()[0].text, "Die Datei " + pfad + " gibt es bereits.\nDie Daten wurden unter " +
                                          dir_.File("050398-3.Gds") + " gespeichert.");
    EXPECT_EQ(boxes_.Boxes()[0].title, "Info");

    // A second remote query of the day keeps the marker before the extension.
    Settings().FwzKz = "1234";
    // The first call finds 050398 FERN.Gds free although the plain 050398.Gds exists, since only
    // the complete name counts. The second call then has to number it.
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_EQ(Settings().GebFile, dir_.File("050398-2 FERN.Gds"));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("050398 FERN.Gds")));
}

TEST_F(DataFileCommands, AutosaveFailingKeepsTheOldFilesAndNamesTheReason) {
    TwoCharges();
    {
        // Writes fail only while this object lives, so the block limits the fault to the one call.
        test::FailingWriter fault;
        EXPECT_FALSE(AutosaveCharges(geb_));
    }
    // A failed first save must not leave a partial file under the final name.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("050398.Gds")));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "Fehler beim Schreiben des Files " + dir_.File("050398.Gds") + "\nKein Platz auf dem Ger\xE4t");
    EXPECT_EQ(boxes_.Boxes()[0].title, kFehler);
}

TEST_F(DataFileCommands, AutosaveCreatesAMissingDataDirectory) {
    TwoCharges();
    // The path has two missing levels and no slash at its end; both levels are created and the
    // file lands inside the inner one.
    Settings().WorkPath = dir_.File("neu/daten");
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_EQ(ReadFile(dir_.File("neu/daten/050398.Gds")), test::GebV300Datei(Charges()));
    EXPECT_TRUE(boxes_.Boxes().empty());

    // A data directory that cannot be made is named with the file and why.
    WriteFile(dir_.File("datei"), "x");
    Settings().WorkPath = dir_.File("datei/daten/");
    EXPECT_FALSE(AutosaveCharges(geb_));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // rfind with position 0 tests for a beginning. The reason after the line break comes from the
    // system and is left open.
    EXPECT_EQ(boxes_.Boxes()[0].text.rfind(
                  "Fehler bein Erzeugen des Files " + dir_.File("datei/daten/050398.Gds") + "\n", 0),
              0u)
        << boxes_.Boxes()[0].text;
}

TEST_F(DataFileCommands, DownloadedRecordsCountAsUnsavedUntilSaved) {
    TwoCharges();
    geb_.marks.unsaved = true;
    {
        test::FailingWriter fault;
        EXPECT_FALSE(AutosaveCharges(geb_));
    }
    // A failed save must keep the mark, or closing would drop the records without a question.
    EXPECT_TRUE(geb_.marks.unsaved);
    EXPECT_TRUE(AutosaveCharges(geb_));
    EXPECT_FALSE(geb_.marks.unsaved);

    OneCall();
    anr_.marks.unsaved = true;
    EXPECT_TRUE(AutosaveCalls(anr_));
    EXPECT_FALSE(anr_.marks.unsaved);
    // Calls follow the same naming by date, with the extension ANR.
    EXPECT_EQ(Settings().AnrFile, dir_.File("050398.ANR"));
    EXPECT_EQ(ReadFile(dir_.File("050398.ANR")), test::AnrV20Datei({anr_.Satz[0]}));
}

// Closing the program with downloaded records that exist nowhere else.
TEST_F(DataFileCommands, ClosingOffersToSaveWhatWasDownloaded) {
    // The result says whether the program may close. It may after No or after a save that worked;
    // Cancel in the question or in the save dialog keeps it open.
    struct Case {
        const char* what;
        int answer;
        std::optional<SaveChargesChoice> dialog;
        bool closes;
        bool saved;
    } cases[] = {
        {"Cancel stays open", IDCANCEL, std::nullopt, false, false},
        {"No closes without saving", IDNO, std::nullopt, true, false},
        {"Yes shows the save dialog and saves", IDYES,
         SaveChargesChoice{dir_.File("gerettet.Gds"), SaveMode::Replace, false, {5, 3, 98, 6, 3, 98}}, true,
         true},
        {"Yes, then the dialog cancelled, stays open", IDYES, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        TwoCharges();
        geb_.marks.unsaved = true;
        boxes_.Answer(c.answer);
        // Only Yes leads on to the save dialog, so only then is a choice scripted; an empty one
        // means the user cancelled it.
        if (c.answer == IDYES)
            save_.Choose(c.dialog);
        EXPECT_EQ(SaveUnsaved(geb_, anr_, nullptr), c.closes) << c.what;
        // The boxes of earlier cases are still in the list, so the last one is the one to look at.
        EXPECT_EQ(boxes_.Boxes().back().text,
                  "Die gelesenen Geb\xFChrendaten sind noch nicht gespeichert.\nSollen sie vor dem Beenden "
                  "gespeichert werden?")
            << c.what;
        EXPECT_EQ(std::filesystem::exists(dir_.File("gerettet.Gds")), c.saved) << c.what;
        // Removed so that the existence check of the next case does not see this file.
        std::filesystem::remove(dir_.File("gerettet.Gds"));
    }
    // Saved records are not asked about again; calls go under today's name.
    geb_.marks.unsaved = false;
    OneCall();
    anr_.marks.unsaved = true;
    const std::size_t vorher = boxes_.Boxes().size();
    // Yes is the only answer needed: calls are saved without a save dialog.
    boxes_.Answer(IDYES);
    EXPECT_TRUE(SaveUnsaved(geb_, anr_, nullptr));
    EXPECT_EQ(boxes_.Boxes().size(), vorher + 1);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("050398.ANR")));
    // The save cleared the mark, so a second attempt to close asks nothing and the count of boxes
    // stays.
    EXPECT_TRUE(SaveUnsaved(geb_, anr_, nullptr));
    EXPECT_EQ(boxes_.Boxes().size(), vorher + 1);
}

// A new download or a load replaces the container: downloaded records that
// exist nowhere else are offered first, with the save of the close question.
TEST_F(DataFileCommands, ReplacingUnsavedRecordsAsksFirst) {
    const std::string frageGeb =
        "Die gelesenen Geb\xFChrendaten sind noch nicht gespeichert und werden jetzt "
        "ersetzt.\nSollen sie vorher gespeichert werden?";
    const std::string frageAnr = "Die gelesenen Anrufdaten sind noch nicht gespeichert und werden jetzt "
                                 "ersetzt.\nSollen sie vorher gespeichert werden?";
    // The result says whether the download or load may go on. No gives the records up and goes on;
    // a cancelled save dialog counts like Cancel, because the records would be lost otherwise.
    struct Case {
        const char* what;
        DatenArt art;
        int answer;
        std::optional<SaveChargesChoice> dialog;
        bool goesOn;
        const char* savedAs; // file that must exist afterwards, or none
    } cases[] = {
        {"charges: Cancel stops", DatenArt::Charges, IDCANCEL, std::nullopt, false, nullptr},
        {"charges: No goes on without saving", DatenArt::Charges, IDNO, std::nullopt, true, nullptr},
        {"charges: Yes saves through the save dialog", DatenArt::Charges, IDYES,
         SaveChargesChoice{dir_.File("vorher.Gds"), SaveMode::Replace, false, {5, 3, 98, 6, 3, 98}}, true,
         "vorher.Gds"},
        {"charges: Yes, dialog cancelled, stops", DatenArt::Charges, IDYES, std::nullopt, false, nullptr},
        {"calls: Cancel stops", DatenArt::Anrufe, IDCANCEL, std::nullopt, false, nullptr},
        {"calls: No goes on", DatenArt::Anrufe, IDNO, std::nullopt, true, nullptr},
        {"calls: Yes saves under today's name", DatenArt::Anrufe, IDYES, std::nullopt, true, "050398.ANR"},
    };
    for (const Case& c : cases) {
        // One loop serves both containers; this flag picks the container, the overload and the
        // expected question.
        const bool geb = c.art == DatenArt::Charges;
        geb ? TwoCharges() : OneCall();
        (geb ? geb_.marks.unsaved : anr_.marks.unsaved) = true;
        boxes_.Answer(c.answer);
        if (geb && c.answer == IDYES)
            save_.Choose(c.dialog);
        const std::size_t vorher = boxes_.Boxes().size();
        EXPECT_EQ((geb ? SaveBeforeReplacing(geb_, nullptr) : SaveBeforeReplacing(anr_, nullptr)), c.goesOn)
            << c.what;
        // Exactly one new box: neither a save that worked nor a cancelled save dialog adds a
        // message.
        ASSERT_EQ(boxes_.Boxes().size(), vorher + 1) << c.what;
        EXPECT_EQ(boxes_.Boxes().back().text, geb ? frageGeb : frageAnr) << c.what;
        EXPECT_EQ(boxes_.Boxes().back().title, "Info") << c.what;
        if (c.savedAs) {
            EXPECT_TRUE(std::filesystem::exists(dir_.File(c.savedAs))) << c.what;
            EXPECT_FALSE(geb ? geb_.marks.unsaved : anr_.marks.unsaved) << c.what;
            std::filesystem::remove(dir_.File(c.savedAs));
        }
        // Cancel and No save nothing, so the marks are cleared by hand and the next case starts
        // with only its own kind marked.
        geb_.marks.unsaved = false;
        anr_.marks.unsaved = false;
    }
    // Nothing to lose, nothing asked: saved records, or an empty container.
    TwoCharges();
    EXPECT_TRUE(SaveBeforeReplacing(geb_, nullptr));
    // An empty container is not worth a question even when its mark is set.
    geb_.Anzahl = 0;
    geb_.marks.unsaved = true;
    const std::size_t vorher = boxes_.Boxes().size();
    EXPECT_TRUE(SaveBeforeReplacing(geb_, nullptr));
    EXPECT_EQ(boxes_.Boxes().size(), vorher);
}

// Loading a file over downloaded records: Cancel keeps them and opens no
// file dialog; the question concerns only the kind being loaded.
TEST_F(DataFileCommands, OpenOverUnsavedRecordsAsksBeforeTheDialog) {
    const std::string pfad = dir_.File("alt.Gds");
    TwoCharges();
    // The file holds one record and the container two, so Anzahl tells whether the load took
    // place.
    WriteFile(pfad, test::GebV300Datei({Charges()[0]}));
    geb_.marks.unsaved = true;
    boxes_.Answer(IDCANCEL);
    EXPECT_FALSE(OpenDataFile(geb_));
    // The question has to come before the file dialog; otherwise the user would pick a file only
    // to be stopped afterwards.
    EXPECT_TRUE(files_.Requests().empty());
    EXPECT_EQ(geb_.Anzahl, 2);
    EXPECT_TRUE(geb_.marks.unsaved);
    // Unsaved calls do not hold up a load of charges.
    OneCall();
    anr_.marks.unsaved = true;
    // Only the calls are still marked, so a box now would mean that the wrong container was looked
    // at.
    geb_.marks.unsaved = false;
    const std::size_t vorher = boxes_.Boxes().size();
    files_.Choose(pfad);
    EXPECT_TRUE(OpenDataFile(geb_));
    EXPECT_EQ(boxes_.Boxes().size(), vorher);
    EXPECT_EQ(geb_.Anzahl, 1);
}

// A save of part of the downloaded records leaves the rest unsaved.
TEST_F(DataFileCommands, SavingOnlyPartOfTheRecordsKeepsThemUnsaved) {
    // Both cases write a file and report success; only the range decides about the mark. Ending on
    // 5 March leaves out the record of 6 March, which then still exists nowhere else.
    struct Case {
        const char* what;
        PeriodInput range;
        bool unsaved;
    } cases[] = {
        {"the whole range", {5, 3, 98, 6, 3, 98}, false},
        {"one day left out", {5, 3, 98, 5, 3, 98}, true},
    };
    for (const Case& c : cases) {
        // Refilled for each case because a save can narrow the range kept in the container.
        TwoCharges();
        geb_.marks.unsaved = true;
        save_.Choose(SaveChargesChoice{dir_.File("teil.Gds"), SaveMode::Replace, false, c.range});
        EXPECT_TRUE(SaveCharges(geb_, nullptr)) << c.what;
        EXPECT_EQ(geb_.marks.unsaved, c.unsaved) << c.what;
    }
}

TEST_F(DataFileCommands, OpenShowsTheDialogAndLoads) {
    const std::string pfad = dir_.File("alt.Gds");
    TwoCharges();
    // The older format is written with the later record first, so the load has to read that
    // version and also sort.
    WriteFile(pfad, test::GebV207Datei({Charges()[1], Charges()[0]}));
    geb_.Leeren();
    Settings().GebFile = "vorher.Gds";
    files_.Choose(pfad);
    EXPECT_TRUE(OpenDataFile(geb_));
    ASSERT_EQ(files_.Requests().size(), 1u);
    const FileDialogRequest& r = files_.Requests()[0];
    EXPECT_FALSE(r.save);
    // The dialog starts with the last file name from the settings, and after a successful load the
    // chosen path takes its place.
    EXPECT_EQ(r.fileName, "vorher.Gds");
    EXPECT_EQ(r.initialDirectory, Settings().WorkPath);
    EXPECT_EQ(r.defaultExtension, "GDS");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, "Geb\xFChren Files (*.GDS)");
    EXPECT_EQ(Settings().GebFile, pfad);
    EXPECT_EQ(geb_.Anzahl, 2);
    EXPECT_EQ(geb_.Satz[0].Tln, 0x21) << "ordered by date";
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DataFileCommands, OpenAChargeFileAsCallsLoadsAndSaysNothing) {
    const std::string pfad = dir_.File("a.Gds");
    TwoCharges();
    WriteFile(pfad, test::GebV300Datei(Charges()));
    Settings().AnrFile = "anrufe.ANR";
    files_.Choose(pfad);
    // The content decides and not the chosen name: a charge file is refused as calls, without a
    // message, and the name in the settings and the empty container stay as they were.
    EXPECT_FALSE(OpenDataFile(anr_));
    EXPECT_EQ(files_.Requests()[0].defaultExtension, "ANR");
    EXPECT_EQ(files_.Requests()[0].filters[0].pattern, "*.ANR");
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Settings().AnrFile, "anrufe.ANR");
    EXPECT_EQ(anr_.Anzahl, 0);
}

TEST_F(DataFileCommands, OpenCancelledDoesNothing) {
    // No choice is scripted, which the fake treats as a cancelled dialog.
    EXPECT_FALSE(OpenDataFile(geb_));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DataFileCommands, OpenBadFilesTellsWhy) {
    std::filesystem::create_directory(dir_.File("ordner"));
    WriteFile(dir_.File("leer.Gds"), "");
    TwoCharges();
    // The header claims 65535 records while two follow. It is built before Leeren because
    // Charges() reads the container.
    WriteFile(dir_.File("kurz.Gds"), test::GebV300Datei(Charges(), 65535));
    geb_.Leeren();
    // The first three files load nothing and return false. The damaged one returns true as well as
    // showing a message, since its two complete records are taken over.
    struct Case {
        std::string pfad;
        bool geladen;
        std::string text;
    } cases[] = {
        {dir_.File("fehlt.Gds"), false,
         "Fehler bein\xF6"
         "ffnen des Files " +
             dir_.File("fehlt.Gds")},
        {dir_.File("ordner"), false,
         "Fehler bein\xF6"
         "ffnen des Files " +
             dir_.File("ordner")},
        {dir_.File("leer.Gds"), false, "File leer"},
        {dir_.File("kurz.Gds"), true,
         "Das File " + dir_.File("kurz.Gds") +
             " ist besch\xE4"
             "digt.\n\xDC"
             "bernommen wurden nur 2 der 65535 angegebenen Datens\xE4"
             "tze."},
    };
    for (const Case& c : cases) {
        files_.Choose(c.pfad);
        const std::size_t vorher = boxes_.Boxes().size();
        EXPECT_EQ(OpenDataFile(geb_), c.geladen) << c.pfad;
        ASSERT_EQ(boxes_.Boxes().size(), vorher + 1) << c.pfad;
        EXPECT_EQ(boxes_.Boxes().back().text, c.text);
        EXPECT_EQ(boxes_.Boxes().back().title, kFehler);
    }
    // The damaged file comes last in the table, so its two records are what the container holds.
    EXPECT_EQ(geb_.Anzahl, 2);
}

TEST_F(DataFileCommands, SaveChargesWithAnEmptyContainer) {
    EXPECT_FALSE(SaveCharges(geb_));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Geb\xFChrendatenspeicher leer\nFunktion abgebrochen");
    // The check for records comes before the dialog, so the user is not asked for a name in vain.
    EXPECT_TRUE(save_.Requests().empty()) << "no dialog";
}

TEST_F(DataFileCommands, SaveChargesDialogStartsWithTheRange) {
    TwoCharges();
    Settings().GebFile = "x.Gds";
    EXPECT_FALSE(SaveCharges(geb_)); // cancelled
    ASSERT_EQ(save_.Requests().size(), 1u);
    EXPECT_EQ(save_.Requests()[0].fileName, "x.Gds");
    EXPECT_EQ(save_.Requests()[0].initialDirectory, Settings().WorkPath);
    // The dialog is offered the range of the container, so confirming it unchanged saves all the
    // records.
    EXPECT_EQ(save_.Requests()[0].von, (Datum{98, 3, 5}));
    EXPECT_EQ(save_.Requests()[0].bis, (Datum{98, 3, 6}));
}

TEST_F(DataFileCommands, SaveChargesRangeAndExport) {
    TwoCharges();
    const std::string pfad = dir_.File("neu.Gds");
    WriteFile(pfad, "replaced without asking");
    // Choosing Replace in the dialog is the consent, so no further box may appear. The range
    // covers only 6 March, and true asks for the text export as well.
    save_.Choose(SaveChargesChoice{pfad, SaveMode::Replace, true, {6, 3, 98, 6, 3, 98}});
    EXPECT_TRUE(SaveCharges(geb_));
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(ReadFile(pfad), test::GebV300Datei({Charges()[1]}));
    EXPECT_EQ(Settings().GebFile, pfad);
    // The chosen range stays in the container after the save.
    EXPECT_EQ(geb_.VonDatum, (Datum{98, 3, 6}));
    // The export holds every record, whatever range was saved.
    EXPECT_EQ(ReadFile(dir_.File("neu.Asc")), "Tln-Rufnummer;Datum/Uhrzeit;Dauer;Rufnummer;Gespr\xE4"
                                              "chskosten;Einheiten;Port;Projekt;\n"
                                              "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n"
                                              "22;6.3.98,10.0;60;030;242;2;P2;;\n");
}

TEST_F(DataFileCommands, SaveChargesWithAWrongRangeGoesOnWithTheOldOne) {
    TwoCharges();
    const std::string pfad = dir_.File("neu.Gds");
    // 31 April does not exist. The message is shown, the range entered is dropped, and the save
    // still goes through with 5 to 6 March, so both records are in the file.
    save_.Choose(SaveChargesChoice{pfad, SaveMode::Replace, false, {31, 4, 98, 6, 3, 98}});
    EXPECT_TRUE(SaveCharges(geb_));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Tageseintrag fehlerhaft!");
    EXPECT_EQ(boxes_.Boxes()[0].title, kFehler);
    EXPECT_EQ(geb_.VonDatum, (Datum{98, 3, 5}));
    EXPECT_EQ(ReadFile(pfad), test::GebV300Datei(Charges()));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.Asc")));
}

TEST_F(DataFileCommands, SaveChargesFailingHalfWayKeepsTheOldFile) {
    TwoCharges();
    const std::string pfad = dir_.File("neu.Gds");
    const std::string alt = test::GebV300Datei({Charge(1, 97, 1, 1, 0, 0, 1, 1, "1")});
    WriteFile(pfad, alt);
    Settings().GebFile = "vorher.Gds";
    // Append has to bring old and new records together, so a write that breaks off could cost the
    // old ones. The file must stay byte for byte the same.
    save_.Choose(SaveChargesChoice{pfad, SaveMode::Append, true, {5, 3, 98, 6, 3, 98}});
    {
        test::FailingWriter fault;
        EXPECT_FALSE(SaveCharges(geb_));
    }
    EXPECT_EQ(ReadFile(pfad), alt);
    // The name and the export follow only after a successful write; otherwise the settings would
    // point to a file that lacks the new records.
    EXPECT_EQ(Settings().GebFile, "vorher.Gds");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.Asc")));
}

TEST_F(DataFileCommands, SaveCallsWritesFileAndExport) {
    EXPECT_FALSE(SaveCalls(anr_)) << "nothing to save";
    OneCall();
    Settings().AnrFile = dir_.File("anrufe.ANR");
    // Calls are saved under the name in the settings without a save dialog, and the text export
    // goes beside it with the extension Anc.
    EXPECT_TRUE(SaveCalls(anr_));
    EXPECT_EQ(ReadFile(dir_.File("anrufe.ANR")), test::AnrV20Datei({anr_.Satz[0]}));
    EXPECT_EQ(ReadFile(dir_.File("anrufe.Anc")), "AVA;5.3.98,9.05;0891234;\n");
    EXPECT_TRUE(boxes_.Boxes().empty());

    // A second save asks before replacing the export; No keeps it.
    WriteFile(dir_.File("anrufe.Anc"), "edited by hand");
    boxes_.Answer(IDNO);
    // No refers to the export alone; the calls are saved and the result is still true.
    EXPECT_TRUE(SaveCalls(anr_));
    EXPECT_EQ(ReadFile(dir_.File("anrufe.Anc")), "edited by hand");
}

TEST_F(DataFileCommands, SaveCallsFailingHalfWayKeepsTheOldFile) {
    OneCall();
    Settings().AnrFile = dir_.File("anrufe.ANR");
    WriteFile(Settings().AnrFile, "old calls");
    {
        test::FailingWriter fault;
        EXPECT_FALSE(SaveCalls(anr_));
    }
    // The old content is no valid call file, so finding it unchanged shows that nothing was
    // written over it.
    EXPECT_EQ(ReadFile(Settings().AnrFile), "old calls");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "Fehler beim Schreiben des Files " + Settings().AnrFile + "\nKein Platz auf dem Ger\xE4t");
}

TEST_F(DataFileCommands, ExportUsesTheSeparatorSetting) {
    OneCall();
    Settings().AnrFile = dir_.File("a.ANR");
    Settings().AsciiTrenner = '\t';
    // The export name comes from AnrFile with its extension changed; a.ANR itself need not exist.
    EXPECT_TRUE(ExportCallsAscii(anr_));
    EXPECT_EQ(ReadFile(dir_.File("a.Anc")), "AVA\t5.3.98,9.05\t0891234\t\n");
}

// The program's own charge export: the separator and factor settings, and
// the question before an existing export is replaced.
TEST_F(DataFileCommands, ExportChargesAsciiSettingsAndExistingFile) {
    // Factor 100 turns 1210 into 12 units, where 121 would give 10; 242 gives 2 with either, so
    // the first record is the one that proves the setting.
    const std::string tabExport = "Tln-Rufnummer\tDatum/Uhrzeit\tDauer\tRufnummer\tGespr\xE4"
                                  "chskosten\tEinheiten\tPort\tProjekt\t\n"
                                  "21\t5.3.98,9.5\t125\t0891234\t1210\t12\tP1:Msn1\t\t\n"
                                  "22\t6.3.98,10.0\t60\t030\t242\t2\tP2\t\t\n";
    struct Case {
        const char* name;
        const char* vorher; // existing export, or none
        int answer;         // answer to 40018
        bool written;
        std::string after;
    };
    const Case cases[] = {
        {"new export, tab and factor 100", nullptr, 0, true, tabExport},
        {"existing export answered Ja", "old export", IDYES, true, tabExport},
        {"existing export answered Nein", "old export", IDNO, false, "old export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each case takes over from the one in the fixture, so the boxes are
        // counted from zero.
        test::ScriptedMessageBoxes boxes;
        TwoCharges();
        Settings().AsciiTrenner = '\t';
        Settings().PTTFaktor = 100;
        const std::string gds = dir_.File("export.Gds");
        const std::string asc = dir_.File("export.Asc");
        // The previous case left its export behind, and the case without an old file needs the
        // name to be free.
        std::filesystem::remove(asc);
        if (c.vorher) {
            WriteFile(asc, c.vorher);
            boxes.Answer(c.answer);
        }
        // The result tells whether the export was written, so No gives false and leaves the old
        // text in place.
        EXPECT_EQ(ExportChargesAscii(geb_, gds), c.written);
        EXPECT_EQ(ReadFile(asc), c.after);
        if (c.vorher) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text,
                      "Soll die bereits existierende Datei <" + asc + "> ersetzt werden ?");
            EXPECT_EQ(boxes.Boxes()[0].title, "Info");
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
    }
}

} // namespace
} // namespace kalvoran
