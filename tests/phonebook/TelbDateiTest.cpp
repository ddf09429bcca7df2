/*
 * Takes a phone book through its files: creating it from the configured path, loading, saving, and
 * choosing another one by dialog. The fixture replaces the global settings, and the tests steer
 * the code mainly through Settings().Telbook, the path that loading reads and saving writes.
 * Dialog answers are queued before the call that uses them up, and the boxes shown are recorded,
 * so a test can compare entries in memory, bytes on disk and messages to the user.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "phonebook/TelbFileDialogs.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"
#include "support/ScriptedDialogs.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::TelbRaw;
using test::WriteFile;

// Fresh settings with the data directory in a temporary folder and an empty
// slot for the phone book.
class TelbDatei : public ::testing::Test {
protected:
    // alt_ copies the global settings in the initialiser list, before the body overwrites them;
    // the destructor puts the copy back. Without that pair, a Telbook set by one test would still
    // point into its old folder when the next test runs.
    TelbDatei() : alt_(Settings()) {
        Settings() = Grundeinst{};
        Settings().WorkPath = dir_.Path() + "/";
        Settings().EigeneOkz = "089";
        Settings().EigeneLkz = "0049";
    }
    ~TelbDatei() override { Settings() = alt_; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : boxes_.Boxes())
            t.push_back(b.text);
        return t;
    }
    // Follows the chain from Erster() until Naechster() gives null, so an empty book yields an
    // empty list. The names are copied, which lets the result outlive the book.
    static std::vector<std::string> Names(const Telefonbuch& b) {
        std::vector<std::string> n;
        for (const TelbEintrag* e = b.Erster(); e; e = e->Naechster())
            n.emplace_back(FieldText(e->Satz().Name));
        return n;
    }
    static TelbRaw Raw(const std::string& name, const std::string& tel) {
        TelbRaw r;
        r.name = name;
        r.phone = tel;
        return r;
    }

    test::TempDir dir_;
    test::ScriptedMessageBoxes boxes_;
    test::ScriptedFileDialogs files_;
    Grundeinst alt_;
    PhoneBookSlot telefonbuch_;
};

TEST_F(TelbDatei, LadenTakesWholeRecordsAndIgnoresAPartialOne) {
    for (std::size_t rest : {0u, 1u, 511u}) {
        const std::string pfad = dir_.File("b" + std::to_string(rest) + ".TLB");
        TelbRaw a = Raw("Meier", "0891");
        a.reserve[1] = 0x55;
        WriteFile(pfad, test::TlbDatei({a, Raw("Huber", "0892")}) + std::string(rest, 'x'));
        Telefonbuch b;
        ASSERT_TRUE(b.LadenAus(pfad, "0049"));
        EXPECT_EQ(Names(b), (std::vector<std::string>{"Meier", "Huber"}));
        EXPECT_EQ(b.Erster()->Gueltig, 1u);
        EXPECT_EQ(b.Erster()->Satz().Reserve[1], 0x55); // kept as read
        // Writing the loaded book back gives the file without its tail, with the reserve byte 0x55
        // still in place.
        EXPECT_EQ(b.DateiBytes(), test::TlbDatei({a, Raw("Huber", "0892")}));
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TelbDatei, ConstructionFromTelbook) {
    // 13 bytes: an empty phone book that was read.
    Settings().Telbook = dir_.File("leer.TLB");
    WriteFile(Settings().Telbook, "[Teleb.V2.00]");
    auto b = TelefonbuchErzeugen();
    EXPECT_EQ(b->count(), 0);
    EXPECT_EQ(b->Geladen, 1u);
    // No name, or a file that does not exist: the placeholder, no message.
    for (const std::string& name : {std::string(), dir_.File("fehlt.TLB")}) {
        Settings().Telbook = name;
        b = TelefonbuchErzeugen();
        ASSERT_EQ(b->count(), 1);
        EXPECT_EQ(FieldText(b->Erster()->Satz().Name), "[Name]");
        EXPECT_EQ(b->Geladen, 1u);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
    // A directory: message 40085, placeholder.
    Settings().Telbook = dir_.Path();
    // The path exists, so the silent way for a missing file does not apply, yet it cannot be read
    // as a phone book.
    b = TelefonbuchErzeugen();
    // Comparing the whole list also proves that no second box came up.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"kein Eintrag im Telefonbuch vorhanden\nFunktion abgebrochen"}));
    ASSERT_EQ(b->count(), 1);
    EXPECT_EQ(FieldText(b->Erster()->Satz().Name), "[Name]");
}

TEST_F(TelbDatei, SchreibenWritesTheLayoutAndKeepsTheOldFileOnFailure) {
    Settings().Telbook = dir_.File("t.TLB");
    Telefonbuch b;
    EXPECT_TRUE(b.Schreiben());
    EXPECT_EQ(ReadFile(Settings().Telbook), "[Teleb.V2.00]");
    TelbEintrag* e = b.EintragAnhaengen(); // Gueltig 0 is written too
    SetField(e->SatzAendern().Name, "Meier");
    SetField(e->SatzAendern().Telefonnummer, "0891");
    EXPECT_TRUE(b.Schreiben());
    const std::string gut = test::TlbDatei({Raw("Meier", "0891")});
    EXPECT_EQ(ReadFile(Settings().Telbook), gut);
    // The extra entry makes the new content differ from gut, so finding gut on disk afterwards
    // proves that the failed save left the file alone, not that it wrote the same bytes again.
    b.EintragAnhaengen();
    {
        ScopedWriteFault fehler(100);
        EXPECT_FALSE(b.Schreiben());
    }
    EXPECT_EQ(ReadFile(Settings().Telbook), gut);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Fehler");
    EXPECT_NE(boxes_.Boxes()[0].text.find(Settings().Telbook), std::string::npos);
    // A folder that does not exist: 40005.
    EXPECT_FALSE(b.WriteTo(dir_.File("nicht/da.TLB")));
    EXPECT_EQ(boxes_.Boxes().back().text, "Fehler bein Erzeugen des Files " + dir_.File("nicht/da.TLB"));
}

TEST_F(TelbDatei, AFileWithoutSignatureIsReadAsKal98) {
    Settings().Telbook = dir_.File("k98.txt");
    WriteFile(Settings().Telbook, "[Telefonbuch]\r\nMeier,Hans;;89;1234;150;\r\n[Ende Telefonbuch]\r\n");
    auto b = TelefonbuchErzeugen();
    EXPECT_EQ(Names(*b), (std::vector<std::string>{"Meier"}));
    EXPECT_EQ(Settings().Telbook, dir_.File("k98.txt")); // stays pointing at the text file
    // A 0-byte file and a short binary file are no Kal98 text: the reader's
    // two messages, Telbook emptied, the placeholder.
    for (const std::string& inhalt : {std::string(), std::string("[Teleb.V2")}) {
        // Boxes pile up over both passes and each pass adds two, so the checks index from the
        // count taken here.
        const std::size_t vorher = boxes_.Boxes().size();
        Settings().Telbook = dir_.File("kurz.TLB");
        WriteFile(Settings().Telbook, inhalt);
        b = TelefonbuchErzeugen();
        ASSERT_EQ(boxes_.Boxes().size(), vorher + 2);
        EXPECT_NE(boxes_.Boxes()[vorher].text.find(dir_.File("kurz.TLB")), std::string::npos);
        EXPECT_EQ(boxes_.Boxes()[vorher + 1].text,
                  "Im Kal98-File wurde kein Telefonbucheintrag gefunden\nFunktion abgebrochen");
        // flags also carries the button bits; the mask leaves the icon.
        EXPECT_EQ(boxes_.Boxes()[vorher + 1].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(Settings().Telbook, "");
        EXPECT_EQ(Names(*b), (std::vector<std::string>{"[Name]"}));
    }
}

TEST_F(TelbDatei, SichernAsksWritesAndRestores) {
    telefonbuch_.Book(); // the placeholder book
    Settings().Telbook = dir_.File("alt.TLB");
    // Cancelled: Telbook as before, nothing written.
    files_.Cancel();
    Sichern(nullptr, telefonbuch_);
    EXPECT_EQ(Settings().Telbook, dir_.File("alt.TLB"));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("alt.TLB")));
    ASSERT_EQ(files_.Requests().size(), 1u);
    EXPECT_EQ(files_.Requests()[0].title, "Telefonbuch sichern/sichern als...");
    EXPECT_EQ(files_.Requests()[0].fileName, dir_.File("alt.TLB"));
    EXPECT_EQ(files_.Requests()[0].defaultExtension, "TLB");
    EXPECT_TRUE(files_.Requests()[0].save);

    // An existing file: "Nein" asks for the path again, "Ja" replaces.
    WriteFile(dir_.File("da.TLB"), "alt");
    // Two choices for two rounds: the first is met with IDNO, which brings the dialog back, the
    // second with IDYES. With the cancelled dialog above that makes three requests.
    files_.Choose(dir_.File("da.TLB"));
    files_.Choose(dir_.File("da.TLB"));
    boxes_.Answer(IDNO);
    boxes_.Answer(IDYES);
    Sichern(nullptr, telefonbuch_);
    EXPECT_EQ(files_.Requests().size(), 3u);
    EXPECT_EQ(Settings().Telbook, dir_.File("da.TLB"));
    EXPECT_EQ(ReadFile(dir_.File("da.TLB")).substr(0, 13), "[Teleb.V2.00]");
    // With no saveDialog put into the slot, nothing asks for the text file, so just the TLB file
    // is written.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("da.Asc")));
}

// Stands in for the save dialog with its two check boxes. Run ignores the request, hands out the
// stored choice and reports that the user accepted; the flags are the TLB file first, then the
// text file.
class TwoHooks final : public TelbSichernDialogService {
public:
    TwoHooks(std::string pfad, bool tlb, bool asc) : choice_{std::move(pfad), tlb, asc} {}
    bool Run(const FileDialogRequest&, TelbSichernChoice* wahl) override {
        *wahl = choice_;
        return true;
    }

private:
    TelbSichernChoice choice_;
};

TEST_F(TelbDatei, SichernFollowsTheCheckBoxes) {
    telefonbuch_.Book();
    telefonbuch_.saveDialog = std::make_unique<TwoHooks>(dir_.File("neu.TLB"), false, false);
    Sichern(nullptr, telefonbuch_);
    EXPECT_EQ(Settings().Telbook, dir_.File("neu.TLB")); // kept, though nothing was written
    EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.TLB")));
    telefonbuch_.saveDialog = std::make_unique<TwoHooks>(dir_.File("neu.TLB"), false, true);
    Sichern(nullptr, telefonbuch_);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.TLB")));
    // The path keeps its name and changes TLB to Asc. The single line is the placeholder entry
    // with its two numbers empty and Kwz 0, separated by semicolons.
    EXPECT_EQ(ReadFile(dir_.File("neu.Asc")),
              "[Bezeichnung];[Firma];[Abteilung];[Name];[Vorname];[Strasse];[Plz];[Ort];;;0;[Kommentar]\n");
}

TEST_F(TelbDatei, OeffnenReplacesTheGlobalPhoneBook) {
    // Book() first creates the placeholder, so the appended entry is the second one; a cancelled
    // dialog must leave both.
    TelbEintrag* e = telefonbuch_.Book().EintragAnhaengen();
    SetField(e->SatzAendern().Name, "Alt");
    files_.Cancel();
    EXPECT_FALSE(Oeffnen(nullptr, telefonbuch_));
    EXPECT_EQ(telefonbuch_.Book().count(), 2);

    WriteFile(dir_.File("b.TLB"), test::TlbDatei({Raw("Meier", "0891"), Raw("Huber", "0892")}));
    files_.Choose(dir_.File("b.TLB"));
    EXPECT_TRUE(Oeffnen(nullptr, telefonbuch_));
    // Has to be false, or a dialog would turn down the new name chosen further down.
    EXPECT_FALSE(files_.Requests().back().mustExist);
    // The literal is split because a hex escape takes in every hex digit that follows, and the f
    // of the next part is one.
    EXPECT_EQ(files_.Requests().back().title, "\xD6"
                                              "ffnen und bearbeiten eines Telefonbuches");
    EXPECT_EQ(Names(telefonbuch_.Book()), (std::vector<std::string>{"Meier", "Huber"}));
    EXPECT_EQ(Settings().Telbook, dir_.File("b.TLB"));

    // A name that does not exist starts a new phone book; no file yet.
    files_.Choose(dir_.File("neu.TLB"));
    EXPECT_TRUE(Oeffnen(nullptr, telefonbuch_));
    EXPECT_EQ(Names(telefonbuch_.Book()), (std::vector<std::string>{"[Name]"}));
    EXPECT_EQ(Settings().Telbook, dir_.File("neu.TLB"));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.TLB")));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Its fields take text by the rule of every fixed field: a zero ends it.
TEST(TelbDatensatzField, TakesTextByTheSharedRule) {
    TelbDatensatz s;
    SetField(s.Name, std::string(60, 'N'));
    // The length is given because a view made from the pointer alone would end at the zero: 4
    // digits, the zero and 999 make 8.
    SetField(s.Telefonnummer, std::string_view("0891\0"
                                               "999",
                                               8));
    EXPECT_EQ(FieldText(s.Name), std::string(TelbDatensatz::kTextMax, 'N'));
    // Compares the whole array: after 0891 come zeros up to the end, so 999 has not been copied
    // behind the terminator.
    EXPECT_EQ(std::string(s.Telefonnummer, sizeof s.Telefonnummer),
              std::string("0891") + std::string(TelbDatensatz::kNummerMax + 1 - 4, '\0'));
}

} // namespace
} // namespace kalvoran
