/*
 * Reads a configuration from a simulated exchange into a participant list and checks the merged
 * result. A scenario file feeds the simulator, and an ini file names the simulator's path as COM1.
 * The settings are pointed at that ini file before the registered operation runs. At the end the
 * shared connection is closed and the settings are put back.
 */
#include <gtest/gtest.h>

#include "app/ui/ConfigurationRegistry.h"
#include "lists/IntTln.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

// "Abgleichen" of the participants dialog: the configuration read through
// the main window's registry, into the program's participant list.
namespace kalvoran {
namespace {

TEST(ConfigurationReading, FillsTheProgramsParticipantListFromTheExchange) {
    const Grundeinst saved = Settings();
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"),
                    "networked yes\n[A]\ntype 8\nport 1 22\ns0 1 12 31\ns0 2 82\nfactor 22 90\n"
                    "[B]\ntype 4\nport 0 41\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt")});
    ASSERT_FALSE(sim.Path().empty());
    test::WriteFile(dir.File("K.ini"), "[Com]\r\nCOM1=" + sim.Path() + "\r\n");
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    Settings().AnlSwVersion = '3';
    // Both calls follow a change of the settings, here and after the restore at the end, so that
    // what depends on them keeps up.
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    IntTlnListe liste;
    IntTlnLoeschen(liste);
    // 0x22 is also in the scenario, so the read meets one known participant and has to add 0x31
    // and 0x41.
    IntTlnEintrag* bekannt = liste.TlnAnhaengen();
    bekannt->Tln = 0x22;
    SetField(bekannt->Name, "Empfang");
    bekannt->Gueltig = 1;

    Registry e;
    RegisterConfiguration(e, test::ConnectionOfTheTest(), liste);
    EXPECT_TRUE(e.RunOperation(Registry::kKonfigurationLesen, nullptr));
    EXPECT_STREQ(liste.TlnSuchen(0x22)->Name, "Empfang"); // known: keeps its name
    EXPECT_EQ(liste.TlnSuchen(0x22)->Verrechnungsfaktor, 90);
    ASSERT_NE(liste.TlnSuchen(0x31), nullptr);
    EXPECT_STREQ(liste.TlnSuchen(0x31)->Name, "S0 Tln 31");
    EXPECT_STREQ(liste.TlnSuchen(0x31)->Abteilung, "A-Anlage");
    ASSERT_NE(liste.TlnSuchen(0x41), nullptr);
    EXPECT_STREQ(liste.TlnSuchen(0x41)->Abteilung, "B-Anlage");
    EXPECT_EQ(liste.Letzter()->Tln, 0x41);
    EXPECT_EQ(Settings().AnlVernetzt, 1u); // told by the S0 mode 0x82

    // The connection outlives this test but the simulator does not, so the link is closed while
    // its other end still exists.
    test::ConnectionOfTheTest().Engine().CloseLink();
    Settings() = saved;
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
}

} // namespace
} // namespace kalvoran
