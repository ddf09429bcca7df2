/*
 * Checks the lookup functions that ProgramSources builds from the settings and the program's
 * lists. Each test fills the lists or writes small files, builds the sources once and calls them
 * for listed and unlisted keys. The sources work on the caller's lists rather than on a snapshot:
 * preselecting a participant changes the list, and a project file loaded later shows through the
 * same sources.
 */
#include <gtest/gtest.h>

#include "evaluation/AuswertungSources.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/ListsFixture.h"
#include "lists/Projekte.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {
namespace {

// The program's lists, as a fresh program holds them.
struct Listen {
    // Both lists are brought to their cleared state before use. The object has to outlive the
    // sources made from Alle(), since they keep working on its members.
    Listen() {
        IntTlnLoeschen(intTln);
        ProjekteLoeschen(projekte);
    }
    ProgramLists Alle() { return {intTln, projekte, telefonbuch, ortCache}; }
    IntTlnListe intTln;
    Projektliste projekte;
    PhoneBookSlot telefonbuch;
    AreaCodeCache ortCache;
};

TEST(ProgramSources, ParticipantsThroughTheProgramsList) {
    Listen listen;
    IntTlnListe& intTln = listen.intTln;
    IntTlnEintrag* e = intTln.TlnAnhaengen();
    e->Gueltig = 1;
    e->Tln = 0x21;
    e->Gruppe = 3;
    e->Verrechnungsfaktor = 150;
    SetField(e->Name, "Meier");
    const AuswertungSources q = ProgramSources(Settings(), listen.Alle());
    ASSERT_TRUE(q.tlnSuchen(0x21));
    EXPECT_EQ(q.tlnSuchen(0x21)->Gruppe, 3);
    EXPECT_EQ(q.tlnSuchen(0x21)->Verrechnungsfaktor, 150);
    EXPECT_FALSE(q.tlnSuchen(0x22));
    EXPECT_EQ(q.tlnBezeichnung("Tln %2X", 0x21), "Meier");
    EXPECT_EQ(q.tlnBezeichnung("Tln %2X", 0x22), "Tln 22");

    // The dialog opens on a listed participant, or on one added for it.
    q.preselectTln(0x21, 121);
    // Participant 0x21 is the list's first entry, so its index 0 is selected and nothing is added.
    EXPECT_EQ(intTln.TabNummer, 0);
    q.preselectTln(0x33, 121);
    // 0x33 is not listed and is appended as the second entry, index 1, named after its number and
    // given the factor from the call.
    EXPECT_EQ(intTln.TabNummer, 1);
    const IntTlnEintrag* neu = intTln.TlnSuchen(0x33);
    ASSERT_NE(neu, nullptr);
    EXPECT_STREQ(neu->Name, "Tln 33");
    EXPECT_EQ(neu->Verrechnungsfaktor, 121);
    // A list holding only its unfilled entry takes the participant there.
    IntTlnLoeschen(intTln);
    intTln.TlnAnhaengen();
    q.preselectTln(0x40, 121);
    EXPECT_EQ(intTln.TabNummer, 0);
    EXPECT_EQ(intTln.Erster()->Tln, 0x40);
}

class ProgramSourceLists : public ::testing::Test, protected test::ListenTest {
protected:
    Listen listen;
};

TEST_F(ProgramSourceLists, WithoutAProjectFileProjectZeroIsNoProjectCalledNeu) {
    Settings().ProjectFile = dir.File("fehlt.PRJ");
    ProjekteErzeugen(listen.projekte);
    const AuswertungSources q = ProgramSources(Settings(), listen.Alle());
    // Without a name the number itself is shown, padded to three places.
    EXPECT_EQ(q.projektName(0), "  0");
    EXPECT_TRUE(q.projekte().empty()); // so the tree gets no "Projekte" with a "[Neu]" item

    test::WriteFile(dir.File("A.PRJ"), test::PrjHeader() + test::PrjSatz(0, "Umbau", ""));
    Settings().ProjectFile = dir.File("A.PRJ");
    ProjekteErzeugen(listen.projekte);
    // The sources were not built again; they read the reloaded list.
    EXPECT_EQ(q.projektName(0), "Umbau");
    ASSERT_EQ(q.projekte().size(), 1u);
    EXPECT_EQ(q.projekte()[0].Name, "Umbau");
}

TEST_F(ProgramSourceLists, TheInfoTipNamesThePlaceAndTheNumberBehindTheCode) {
    Settings().AvonFile = dir.File("AVON.DAT");
    test::WriteFile(Settings().AvonFile, "0151:Mobilfunk T\n089:M\xFCnchen Stadt\n");
    const AuswertungSources q = ProgramSources(Settings(), listen.Alle());
    // 089 is split off as the area code and 1234 remains. The mobile prefix yields only its name,
    // and 030, which the file does not list, yields an empty text.
    EXPECT_EQ(q.ortNachschlagen("0891234"), "Ort (M\xFCnchen), Rufnummer 1234");
    EXPECT_EQ(q.ortNachschlagen("01517777"), "Mobilfunk");
    EXPECT_EQ(q.ortNachschlagen("0301234"), "");
}

} // namespace
} // namespace kalvoran
