/*
 * Drives the charge evaluation window and its filter, project, column and chart dialogs on
 * generated records, and checks what the list, tree, status texts, settings and files show
 * afterwards. The Window fixture owns the records, the phone book and the callbacks in q, and
 * Oeffnen builds a shown window on them. Tests act through Command, tree selection or emitted
 * header signals. Commands that open a modal dialog block, so the handler that operates the dialog
 * is queued with a zero-delay timer beforehand. List rows lead to records through State().zeilen,
 * which holds indices into Satz.
 */
#include "evaluation/ui/GebTlnDatAllBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "data/DatumsSchluessel.h"
#include "data/DownloadNote.h"
#include "data/RufnummerText.h"

#include "evaluation/ui/ChartDialogs.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "shell/ui/MyButt.h"
#include "shell/ui/Registry.h"
#include "support/DataFileFixtures.h"
#include "support/EvaluationFixtures.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSaveChargesDialog.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Screens are written when KALVORAN_SCREENSHOT_DIR names a folder.
void Image(QWidget* w, const char* name) {
    // With the variable unset the widget is not even rendered, so ordinary runs write no pictures.
    const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

// The window on 2000 records, a phone book of 1000 names and a few listed
// participants.
struct Window : ::testing::Test {
    test::TempDir dir;
    test::ScriptedMessageBoxes boxen;
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    // Copied while the fixture is constructed, which is before SetUp overwrites the global
    // settings; TearDown puts this copy back.
    Grundeinst alt = Settings();
    AuswertungSources q;
    std::map<std::string, std::string> telefonbuch;

    void SetUp() override {
        Settings() = Grundeinst{};
        Settings().IniPath = dir.File("Kalvoran.ini");
        const auto records = test::SampleCharges(2000);
        for (const GebSatz& s : records)
            d->Satz[d->Anzahl++] = s;
        d->VonDatum = {26, 11, 1};
        d->BisDatum = {26, 11, 30};
        // Takes every second record, so at most 1000 of the 2000 give a name and the list holds
        // both names and bare numbers. A number that occurs again overwrites its entry, which
        // keeps the map smaller.
        for (std::size_t i = 0; i < records.size() && telefonbuch.size() < 1000; i += 2)
            telefonbuch[RufnummerText(records[i].Nummer)] = FormatText("Kunde %zu", i);
        // Looks into the fixture's map at each call, so a test may add names to telefonbuch until
        // the window asks for them.
        q.nummerNachschlagen = [this](const std::string& n) -> std::optional<std::string> {
            const auto it = telefonbuch.find(n);
            if (it == telefonbuch.end())
                return std::nullopt;
            return it->second;
        };
        // The pair is group and factor: participant 0x10 is in group 1 with factor 150, 0x11 in
        // group 2 with 121. Others are unlisted and give nullopt, though they still have records.
        q.tlnSuchen = [](std::uint8_t tln) -> std::optional<AuswertungSources::Teilnehmer> {
            if (tln == 0x10)
                return AuswertungSources::Teilnehmer{1, 150};
            if (tln == 0x11)
                return AuswertungSources::Teilnehmer{2, 121};
            return std::nullopt;
        };
        // Only 0x10 has a name; for the rest the caller's format decides, which is how 0x11
        // becomes "Tln 11" in the tree and " 11" in the list.
        q.tlnBezeichnung = [](const char* f, std::uint8_t tln) {
            return tln == 0x10 ? std::string("Zentrale") : FormatText(f, tln);
        };
        q.projekte = [] { return std::vector<AuswertungSources::Projekt>{{0, "Neubau"}, {1, "Messe"}}; };
        // Projects beyond the two known ones show their number padded to three places, so 7 gives
        // "  7".
        q.projektName = [](std::uint16_t p) {
            return p == 0 ? std::string("Neubau") : p == 1 ? std::string("Messe") : FormatText("%3d", p);
        };
    }
    void TearDown() override { Settings() = alt; }

    std::unique_ptr<GebTlnDatAllBox> Oeffnen() {
        auto f = std::make_unique<GebTlnDatAllBox>(*d, test::ProgramOfTheTest().auswertung, Settings(), q,
                                                   test::RegistryOfTheTest());
        f->resize(1000, 600);
        f->show();
        // Lets the pending show and layout events run, so that tests find a laid-out window.
        QApplication::processEvents();
        return f;
    }

    static QTreeWidgetItem* Item(QTreeWidget* t, const QString& text) {
        // Searches nested entries too, because participants and groups hang below their headings.
        // The first match wins, and nullptr means the text is not in the tree.
        const auto l = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? nullptr : l.first();
    }
};

TEST_F(Window, OpensOnAllRecordsWithTreeStatusAndNames) {
    auto f = Oeffnen();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Anlageneinzelgeb\u00fchrensummen"));
    EXPECT_EQ(f->Model()->rowCount(), 2000);
    const auto t = f->Statustexte();
    // The count is padded to five places after a space, hence two spaces before 2000.
    EXPECT_EQ(t[0], QStringLiteral(" Anzahl der Gespr\u00e4che  2000"));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("vom ")));
    EXPECT_TRUE(t[2].startsWith(QStringLiteral(" Aufgelaufener Betrag ")));
    QTreeWidget* b = f->Baum();
    for (const char* text : {"Alles", "Teilnehmer", "Zentrale", "Tln 11", "Gruppen", "Gruppe 1", "Gruppe 2",
                             "Projekte", "Neubau", "Ohne Projekt"})
        EXPECT_NE(Item(b, QString::fromLatin1(text)), nullptr) << text;
    EXPECT_EQ(Item(b, QStringLiteral("CityPlus")), nullptr);
    // Phone-book names replace numbers; the switch shows the numbers again.
    bool name = false;
    // Only every second record supplied a name, so one hit among the first 20 rows is enough here,
    // while after the switch none of them may show a name.
    for (int r = 0; r < 20; ++r)
        name = name || f->Model()->index(r, 5).data().toString().startsWith(QStringLiteral("Kunde"));
    EXPECT_TRUE(name);
    f->Command(3109);
    for (int r = 0; r < 20; ++r)
        EXPECT_FALSE(f->Model()->index(r, 5).data().toString().startsWith(QStringLiteral("Kunde")));
    f->Command(3109);
    Image(f.get(), "GebTlnDatAllBox.png");
    EXPECT_TRUE(boxen.Boxes().empty());
}

// With ShortenRufnummer = 3 the list shows the last three digits as "x",
// names that show the extension too; the records keep the whole numbers.
TEST_F(Window, NumbersAreMaskedWhenSet) {
    Settings().ShortenRufnummer = 3;
    // Gives record 1 a name that contains its own number from the fifth character on. It must be
    // in the map before the window opens and builds its texts.
    telefonbuch[RufnummerText(d->Satz[1].Nummer)] = "Firma-" + RufnummerText(d->Satz[1].Nummer).substr(4);
    auto f = Oeffnen();
    // Both kinds are counted, because the check inside the loop would prove nothing if the list
    // showed names only.
    int namen = 0, nummern = 0;
    for (int r = 0; r < f->Model()->rowCount(); ++r) {
        const QString text = f->Model()->index(r, 5).data().toString();
        if (text.startsWith(QStringLiteral("Kunde")))
            ++namen;
        else if (!text.isEmpty()) {
            ++nummern;
            ASSERT_TRUE(text.endsWith(QStringLiteral("xxx"))) << r << ": " << text.toStdString();
        }
    }
    EXPECT_GT(namen, 0);
    EXPECT_GT(nummern, 0);
    // Read from the record after the list was built: had masking changed the stored number, the
    // text expected below would no longer fit.
    const std::string voll = RufnummerText(d->Satz[1].Nummer);
    // From position 4, size - 7 characters reach up to the last three digits; a number of 11
    // characters keeps 4 and then gets "xxx". The search starts at row 0 and stops after one hit,
    // so a size of 1 means found, not unique.
    EXPECT_TRUE(f->Model()
                    ->match(f->Model()->index(0, 5), Qt::DisplayRole,
                            ToQString("Firma-" + voll.substr(4, voll.size() - 7) + "xxx"), 1,
                            Qt::MatchExactly)
                    .size() == 1)
        << voll;
    Image(f.get(), "GebTlnDatAllBox-Kuerzen3.png");
}

TEST_F(Window, TreeSelectionRunsTheEvaluationAndReRates) {
    auto f = Oeffnen();
    // Changing the current item is what starts the evaluation; no command is needed.
    f->Baum()->setCurrentItem(Item(f->Baum(), QStringLiteral("Zentrale")));
    const int n = f->Model()->rowCount();
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 2000);
    for (int r = 0; r < n; ++r)
        ASSERT_EQ(f->Model()->index(r, 1).data().toString(), QStringLiteral("Zentrale"));
    EXPECT_EQ(f->Statustexte()[0], QString::asprintf(" Anzahl der Gespr\u00e4che %5d", n));
    // Factor 150 instead of 121: a record of 1 unit shows 0,150.
    bool umbewertet = false;
    // One unit at factor 150 is 0,150 DM, while factor 121 would give 0,121. One such row proves
    // that the participant's own factor was used.
    for (int r = 0; r < n; ++r)
        umbewertet = umbewertet || f->Model()->index(r, 6).data().toString() == QStringLiteral("   0,150 DM");
    EXPECT_TRUE(umbewertet);
    // Participant 0x11 is the only one that tlnSuchen puts into group 2, so each row has to show
    // it.
    f->Baum()->setCurrentItem(Item(f->Baum(), QStringLiteral("Gruppe 2")));
    for (int r = 0; r < f->Model()->rowCount(); ++r)
        ASSERT_EQ(f->Model()->index(r, 1).data().toString(), QStringLiteral(" 11"));
    // The heading itself does not narrow the list: participants without a group are counted as
    // well, and all 2000 rows return.
    f->Baum()->setCurrentItem(Item(f->Baum(), QStringLiteral("Gruppen")));
    EXPECT_EQ(f->Model()->rowCount(), 2000);
}

TEST_F(Window, HeaderClickSortsAndCloseStoresTheSort) {
    auto f = Oeffnen();
    QHeaderView* kopf = f->Liste()->horizontalHeader();
    // Emitting the signal stands in for a mouse click on the header.
    emit kopf->sectionClicked(3); // first click on a column: descending
    // Goes from the list row to the record behind it, since sorting reorders zeilen and leaves
    // Satz alone.
    const auto datum = [&](int r) { return d->Satz[f->State().zeilen[static_cast<std::size_t>(r)]]; };
    EXPECT_GE(DatumsSchluessel(datum(0)), DatumsSchluessel(datum(1999)));
    // The low part is the column and 128 marks descending, so column 3 descending is 131. The
    // setting already holds it before the window closes.
    EXPECT_EQ(Settings().TlnGebSort, 3 + 128);
    EXPECT_EQ(f->Model()->bilder[3], 3);
    EXPECT_EQ(f->Model()->bilder[0], 2); // the opening sorted column 0 ascending, next descending
    emit kopf->sectionClicked(6);
    emit kopf->sectionClicked(6); // ascending: the unknown amounts first
    EXPECT_EQ(f->Model()->index(0, 6).data().toString(), QStringLiteral("keine Info"));
    f->close();
    // Column 6 was clicked twice and is ascending, so 128 is absent.
    EXPECT_EQ(Settings().TlnGebSort, 6);
    EXPECT_GT(Settings().TlnGebViewLengths[5], 0);
    // Set before the second window is built, which has to take its opening sort from here.
    Settings().TlnGebSort = 3 + 128;
    auto zweites = Oeffnen();
    EXPECT_EQ(zweites->Model()->bilder[3], 3); // sorted descending again, next one ascending
}

TEST_F(Window, FilterAppliedAndEmptyRangeAsksToRedefine) {
    auto f = Oeffnen();
    // Has to be queued first: Command(3072) does not return until the filter dialog is closed.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // From the 10th: 1 November 2026 is a Sunday, so the 10th is button 9.
        auto* tag = dlg->findChild<MyButt*>(QStringLiteral("id%1").arg(1005 + 9));
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->text(), QStringLiteral("10N"));
        tag->click();
        Image(dlg, "FilterBox.png");
        dlg->findChild<QSpinBox*>(QStringLiteral("id3086"))->setValue(500);
        dlg->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    f->Command(3072);
    // The handler's choices are in the data once Command returns: the start moved from the 1st to
    // the 10th, while the minimum amount became 500.
    EXPECT_EQ(d->VonDatum, (Datum{26, 11, 10}));
    EXPECT_EQ(d->MinBetrag, 500u);
    const int n = f->Model()->rowCount();
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 2000);
    // A start after the end shows nothing and asks whether to redefine.
    boxen.Answer(IDNO);
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // The list of years begins at 1990, so index 37 is 2027. The start then lies in November
        // 2027, after the end on 30 November 2026.
        dlg->findChild<QComboBox*>(QStringLiteral("id1090"))->setCurrentIndex(2027 - 1990);
        // setCurrentIndex does not emit activated, which Qt reserves for choices by the user, so
        // the test emits it itself.
        emit dlg->findChild<QComboBox*>(QStringLiteral("id1090"))->activated(2027 - 1990);
        dlg->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    f->Command(3072);
    EXPECT_EQ(f->Model()->rowCount(), 0);
    // One box only: the answer No ends the matter and the filter dialog is not opened again.
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(boxen.Boxes()[0].text, LoadStr(40089));
    EXPECT_EQ(f->Statustexte()[0], QStringLiteral(" Anzahl der Gespr\u00e4che     0"));
    EXPECT_EQ(f->Statustexte()[1], QString());
}

// "Abbrechen" and the close box leave the filter as it was, whatever was
// picked in the dialog.
TEST_F(Window, FilterLeftWithoutApplyingChangesNothing) {
    auto f = Oeffnen();
    const int alle = f->Model()->rowCount();
    // Each case is a label for failure messages and the way to leave the dialog. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*leave)(FilterBox*);
    } faelle[] = {
        {"Abbrechen",
         [](FilterBox* dlg) { dlg->findChild<QPushButton*>(QStringLiteral("id1132"))->click(); }},
        {"close box", [](FilterBox* dlg) { dlg->close(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Capturing fall by reference works because Command below blocks until this handler has
        // closed the dialog, within the same pass of the loop.
        QTimer::singleShot(0, [&fall] {
            auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->findChild<MyButt*>(QStringLiteral("id%1").arg(1005 + 9))->click(); // the 10th
            dlg->findChild<QSpinBox*>(QStringLiteral("id3086"))->setValue(500);
            dlg->findChild<QSpinBox*>(QStringLiteral("id1191"))->setValue(12);
            fall.leave(dlg);
        });
        f->Command(3072);
        // The window is shared by both cases, so these values are also the starting point of the
        // second one.
        EXPECT_EQ(d->VonDatum, (Datum{26, 11, 1}));
        EXPECT_EQ(d->BisDatum, (Datum{26, 11, 30}));
        EXPECT_EQ(d->VonStunde, 0);
        EXPECT_EQ(d->MinBetrag, 0u);
        EXPECT_EQ(f->Model()->rowCount(), alle);
    }
}

// "Speichern" offers the range the window opened with, not the filter's
// narrower one, and the window keeps the filter's range afterwards.
TEST_F(Window, SaveOffersTheRangeTheWindowOpenedWith) {
    GebDaten& global = test::ProgramOfTheTest().gebDaten;
    for (const GebSatz& s : test::SampleCharges(50))
        global.Satz[global.Anzahl++] = s;
    global.VonDatum = {26, 11, 1};
    global.BisDatum = {26, 11, 30};
    GebTlnDatAllBox w(global, test::ProgramOfTheTest().auswertung, Settings(), q, test::RegistryOfTheTest());
    w.show();
    QApplication::processEvents();
    // Changed behind the open window, so that the range it remembers from opening differs from the
    // one in the data.
    global.VonDatum = {26, 11, 10}; // as the filter leaves it
    global.BisDatum = {26, 11, 20};
    test::ScriptedSaveChargesDialog speichern; // answers nothing: cancelled
    w.Command(2024);
    ASSERT_EQ(speichern.Requests().size(), 1u);
    EXPECT_EQ(speichern.Requests()[0].von, (Datum{26, 11, 1}));
    EXPECT_EQ(speichern.Requests()[0].bis, (Datum{26, 11, 30}));
    // Offering the opening range must not leave it in the data: the narrower one is still there
    // after the dialog was cancelled.
    EXPECT_EQ(global.VonDatum, (Datum{26, 11, 10}));
    EXPECT_EQ(global.BisDatum, (Datum{26, 11, 20}));
}

// After a tree selection or a filter the rows keep the sort the header
// shows, as the sort after opening and after a header click do.
TEST_F(Window, RowsKeepTheSortTheHeaderShows) {
    auto f = Oeffnen();
    // Compares neighbouring rows by the Dauer of their records; equal values pass. It reads the
    // rows anew at each call and returns false for fewer than two, so an emptied list cannot count
    // as sorted.
    const auto aufsteigendNachDauer = [&] {
        const auto& z = f->State().zeilen;
        for (std::size_t r = 1; r < z.size(); ++r)
            if (d->Satz[z[r - 1]].Dauer > d->Satz[z[r]].Dauer)
                return false;
        return z.size() > 1;
    };
    // Dauer ascending (the second click): the descending complement of the
    // Part's comparison keeps neighbours one second apart as they came.
    emit f->Liste()->horizontalHeader()->sectionClicked(4);
    emit f->Liste()->horizontalHeader()->sectionClicked(4);
    ASSERT_TRUE(aufsteigendNachDauer());
    f->Baum()->setCurrentItem(Item(f->Baum(), QStringLiteral("Zentrale")));
    // Fewer rows prove that the selection rebuilt the list, so the order checked next is that of
    // new rows and not left over from the click.
    EXPECT_LT(f->Model()->rowCount(), 2000);
    EXPECT_TRUE(aufsteigendNachDauer()) << "tree selection";
    EXPECT_EQ(f->Model()->bilder[4], 4);
    f->Baum()->setCurrentItem(Item(f->Baum(), QStringLiteral("Alles")));
    EXPECT_TRUE(aufsteigendNachDauer()) << "tree selection";
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<FilterBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QSpinBox*>(QStringLiteral("id3086"))->setValue(500);
        dlg->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    f->Command(3072);
    EXPECT_LT(f->Model()->rowCount(), 2000);
    EXPECT_TRUE(aufsteigendNachDauer()) << "filter";
    EXPECT_EQ(f->Model()->bilder[4], 4);
    Image(f.get(), "GebTlnDatAllBox-SortNachFilter.png");
    // Column 4 without 128: neither the selections nor the filter altered the stored sort.
    EXPECT_EQ(Settings().TlnGebSort, 4);
}

// "Öffnen" keeps the phone-book display and the sort the menu and the header
// show; a later toggle turns the display off, not on again.
TEST_F(Window, OpeningAFileKeepsTheDisplayTheMenuShows) {
    GebDaten& global = test::ProgramOfTheTest().gebDaten;
    for (std::size_t i = 0; i < 50; ++i)
        global.Satz[global.Anzahl++] = d->Satz[i];
    global.VonDatum = d->VonDatum;
    global.BisDatum = d->BisDatum;
    const std::string datei = dir.File("andere.Gds");
    // The range is half open, records 100 to 159, which makes 60. The data holds 50 before, so a
    // count of 60 shows that the file replaced them; appending would give 110.
    test::WriteFile(datei, test::GebV300Datei({d->Satz.begin() + 100, d->Satz.begin() + 160}));
    auto f = std::make_unique<GebTlnDatAllBox>(global, test::ProgramOfTheTest().auswertung, Settings(), q,
                                               test::RegistryOfTheTest());
    f->show();
    QApplication::processEvents();
    // Menu actions are found by "befehl" and the command number.
    QAction* telb = f->findChild<QAction*>(QStringLiteral("befehl3109"));
    ASSERT_NE(telb, nullptr);
    // Names are shown at opening, so one toggle turns them off. This differs from the opening
    // state and would reveal a reset by the load.
    f->Command(3109); // numbers instead of names
    ASSERT_FALSE(telb->isChecked());
    emit f->Liste()->horizontalHeader()->sectionClicked(4);
    emit f->Liste()->horizontalHeader()->sectionClicked(4); // ascending
    global.marks.unsaved = false;
    test::ScriptedFileDialogs files;
    files.Choose(datei);
    f->Command(2023);
    ASSERT_EQ(global.Anzahl, 60);
    // The check mark and the state are compared with each other first, as the menu could say one
    // thing and the list do another.
    EXPECT_EQ(telb->isChecked(), f->State().TelbAnzeige);
    EXPECT_FALSE(f->State().TelbAnzeige);
    for (int r = 0; r < f->Model()->rowCount(); ++r)
        ASSERT_FALSE(f->Model()->index(r, 5).data().toString().startsWith(QStringLiteral("Kunde"))) << r;
    const auto& z = f->State().zeilen;
    for (std::size_t r = 1; r < z.size(); ++r)
        ASSERT_LE(global.Satz[z[r - 1]].Dauer, global.Satz[z[r]].Dauer) << r;
    EXPECT_EQ(f->Model()->bilder[4], 4);
    // One toggle must turn names on again; had the load switched them on unseen, the same command
    // would turn them off.
    f->Command(3109);
    EXPECT_TRUE(telb->isChecked());
    EXPECT_TRUE(f->State().TelbAnzeige);
    // Destroys the window while the scripted file dialogs still exist; at the end of the scope
    // they would go first, being declared later.
    f.reset();
}

// Beside the status bar: the shown file holds a download that stopped
// early; another file does not.
TEST_F(Window, StatusSaysTheFileHoldsADownloadStoppedEarly) {
    // The note carries the path of the file it belongs to, and its text appears only while that
    // path equals GebFile.
    Settings().GebFile = dir.File("050398.Gds");
    d->marks.cutShort = DownloadNote{120, 5, true, true, Settings().GebFile};
    {
        auto f = Oeffnen();
        EXPECT_EQ(
            f->CutShortText(),
            QStringLiteral("Unvollst\u00e4ndig gelesen: 120 Datens\u00e4tze von Anlage A, 5 von Anlage B"));
        Image(f.get(), "GebTlnDatAllBox-Abbruch.png");
    }
    // The note stays in the data and just the current file changes, so the empty text below comes
    // from the comparison of paths.
    Settings().GebFile = dir.File("anders.Gds");
    {
        auto f = Oeffnen();
        EXPECT_EQ(f->CutShortText(), QString());
    }
}

TEST_F(Window, ProjectAssignmentForAllRecordsOfTheNumber) {
    auto f = Oeffnen();
    f->Liste()->selectRow(0);
    // The record index is taken before the dialog runs, so the checks afterwards look at the same
    // record whatever happens to the rows.
    const std::size_t satz = f->State().zeilen[0];
    const Rufnummer nummer = d->Satz[satz].Nummer;
    // Gives a second record the number of the selected one, so that the tick for all records of
    // the number has something else to change.
    d->Satz[1999].Nummer = nummer;
    boxen.Answer(IDNO); // do not save
    QTimer::singleShot(0, [] {
        auto* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), QStringLiteral("ChgProjektDlg"));
        dlg->findChild<QSpinBox*>(QStringLiteral("id1111"))->setValue(1);
        // With this box ticked, project 1 goes to the selected record and to record 1999 as well.
        dlg->findChild<QCheckBox*>(QStringLiteral("id1171"))->setChecked(true);
        dlg->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    f->Command(40228);
    EXPECT_EQ(d->Satz[satz].Projekt, 1);
    EXPECT_EQ(d->Satz[1999].Projekt, 1);
    EXPECT_EQ(f->Model()->index(0, 2).data().toString(), QStringLiteral("Messe"));
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    // The fixture's fresh settings name no charge file, so the question about saving speaks of
    // "Unbenannt".
    EXPECT_EQ(boxen.Boxes()[0].text, FormatId(40019, "Unbenannt"));
}

// Without stored widths the columns take units of the list's client width
// at opening divided by 95: 950 pixels give "Amtsrufnummer" (23 units) 230.
TEST_F(Window, DefaultColumnWidthsAreUnitsOfTheListsWidthAtOpening) {
    d->Anzahl = 10; // no scroll bar takes from the width
    // The unit is the width divided by 95 in whole numbers. Datum takes 19 units and Amtsrufnummer
    // 23, so 1899 gives 19 and widths of 19 * 19 = 361 and 23 * 19 = 437.
    const struct {
        int client, datum, amtsrufnummer;
    } faelle[] = {
        {950, 190, 230},  // 10 units
        {1900, 380, 460}, // 20 units
        {1899, 361, 437}, // 19 units: the unit is rounded down
    };
    // The list's width at opening for a window width; it grows with it.
    std::unique_ptr<GebTlnDatAllBox> w;
    auto oeffnen = [&](int width) {
        // -1 in each column means that no width is stored. It is set anew for each trial, so that
        // the window calculates its defaults again.
        Settings().TlnGebViewLengths.fill(-1);
        w = std::make_unique<GebTlnDatAllBox>(*d, test::ProgramOfTheTest().auswertung, Settings(), q,
                                              test::RegistryOfTheTest());
        w->resize(width, 400);
        w->show();
        QApplication::processEvents();
        return w->Liste()->viewport()->width();
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.client);
        // Bisects for the smallest window width whose list reaches the wanted client width. The
        // answer stays between bottom and top; for 950 the search starts with 950 to 5700 and
        // tries 3325 first. It relies on the list growing with the window.
        int bottom = f.client, top = 6 * f.client;
        while (bottom < top) {
            const int mitte = (bottom + top) / 2;
            if (oeffnen(mitte) < f.client)
                bottom = mitte + 1;
            else
                top = mitte;
        }
        // Opens the found width once more, because the last trial may have used another one and w
        // must be the window that is measured below.
        ASSERT_EQ(oeffnen(bottom), f.client);
        ASSERT_FALSE(w->Liste()->verticalScrollBar()->isVisible());
        EXPECT_EQ(w->Liste()->columnWidth(3), f.datum);
        EXPECT_EQ(w->Liste()->columnWidth(5), f.amtsrufnummer);
    }
}

TEST_F(Window, ColumnDialogHidesColumns) {
    auto f = Oeffnen();
    QTimer::singleShot(0, [] {
        auto* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        // Ticks box 1167 and clears the other six, whatever they held before.
        for (int id : {1160, 1162, 1164, 1165, 1166, 1167, 1168})
            dlg->findChild<QCheckBox*>(QStringLiteral("id%1").arg(id))->setChecked(id == 1167);
        Image(dlg, "AuswSpaltenBox.png");
        dlg->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    f->Command(40252);
    // The flags hold one bit per column: 8 is 1 << 3 and 64 is 1 << 6, so columns 3 and 6 remain
    // although just one box was ticked.
    EXPECT_EQ(Settings().TlnGebFlags, 8 + 64);
    QHeaderView* kopf = f->Liste()->horizontalHeader();
    for (int s = 0; s < kSpalten; ++s)
        EXPECT_EQ(kopf->isSectionHidden(s), s != 3 && s != 6) << s;
    f->close();
    // A hidden column is stored with width 0 when the window closes, unlike -1 for no stored
    // width.
    EXPECT_EQ(Settings().TlnGebViewLengths[0], 0);
}

// "Als CSV exportieren", appended to "Datei": the rows as the list shows
// them; an existing file is replaced only after the question.
TEST_F(Window, CsvExportOfTheRowsAsShown) {
    auto f = Oeffnen();
    QMenuBar* leiste = f->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    const QList<QAction*> datei = leiste->actions().first()->menu()->actions();
    ASSERT_GE(datei.size(), 2);
    EXPECT_EQ(datei.last()->objectName(), QStringLiteral("befehl40390"));
    EXPECT_EQ(datei.last()->text(), QStringLiteral("Als &CSV exportieren"));
    EXPECT_EQ(datei[datei.size() - 2]->objectName(), QStringLiteral("befehl40227"))
        << "the Part's items stay";

    f->Liste()->setFocus();
    // A selected row must not limit the export; the line count below still expects every record.
    f->Liste()->selectRow(0);
    test::ScriptedFileDialogs files;
    files.Choose(dir.File("auswertung.csv"));
    datei.last()->trigger();
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_TRUE(files.Requests()[0].save);
    const std::string csv = test::ReadFile(dir.File("auswertung.csv"));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Port,Nebenstelle,Projekt,Datum   Uhrzeit,Dauer,Amtsrufnummer,Betrag,"
              "Einheiten");
    // One header line and one line for each of the 2000 records, the last one ended as well, so
    // 2001 line feeds.
    EXPECT_EQ(static_cast<int>(std::count(csv.begin(), csv.end(), '\n')), 1 + d->Anzahl);
    // The first row as the list shows it, padding and currency left out.
    std::string erste;
    for (int s = 0; s < kSpalten; ++s) {
        std::string zelle = f->Liste()->model()->index(0, s).data().toString().trimmed().toStdString();
        // The amount loses its currency after the last space and is quoted, since its decimal
        // comma would otherwise split the field: "0,150 DM" becomes "0,150" in quotation marks.
        if (s == 6)
            zelle = "\"" + zelle.substr(0, zelle.rfind(' ')) + "\"";
        erste += (s ? "," : "") + zelle;
    }
    // Skips the header and its two line-end characters, so z is the start of the first data row.
    const std::size_t z = csv.find("\r\n") + 2;
    EXPECT_EQ(csv.substr(z, csv.find("\r\n", z) - z), erste);

    // Short content of its own makes it visible whether the refused export touched the file.
    test::WriteFile(dir.File("auswertung.csv"), "alt");
    files.Choose(dir.File("auswertung.csv"));
    boxen.Answer(IDNO);
    datei.last()->trigger();
    EXPECT_EQ(test::ReadFile(dir.File("auswertung.csv")), "alt");
    ASSERT_FALSE(boxen.Boxes().empty());
    EXPECT_NE(boxen.Boxes().back().text.find("ersetzt werden"), std::string::npos);
    f->close();
}

// The right edge of the last of n bars: they start 25 apart from 25 and are
// 20 wide.
int LastBarRightEdge(std::size_t n) {
    // n has to be at least 1. One bar ends at 25 + 20 = 45, 60 bars at 25 + 25 * 59 + 20 = 1520.
    return 25 + 25 * static_cast<int>(n - 1) + 20;
}

// The pixel at half the radius on the middle of slice i of the tilted pie
// drawn on the widget.
QColor PixelAtSliceMiddle(const QImage& image, const std::vector<TlnStatistik>& s, std::size_t i) {
    // The amounts must not sum to zero. The angle is the share before slice i plus half its own:
    // with 300 and 100, slice 0 has its middle at 150/400 of the circle, 135 degrees. On a 640 x
    // 480 image r is 180, and the point lies at x = 320 - 64 = 256 and y = 240 - 45 = 195.
    double summe = 0, vorher = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        summe += s[k].Betrag;
        if (k < i)
            vorher += s[k].Betrag;
    }
    const double pi = std::acos(-1.0);
    const double mitte = 2 * pi * (vorher + s[i].Betrag / 2.0) / summe;
    const int r = std::min(image.width(), image.height()) * 3 / 8;
    const int x = image.width() / 2 + static_cast<int>(std::lround(r / 2.0 * std::cos(mitte)));
    // Subtracted because image rows count downwards while the angle turns counter-clockwise;
    // cos(pi / 4) flattens the height for the tilt.
    const int y =
        image.height() / 2 - static_cast<int>(std::lround(r / 2.0 * std::sin(mitte) * std::cos(pi / 4)));
    return image.pixelColor(x, y);
}

TEST_F(Window, ChartsOfTheListedRows) {
    auto f = Oeffnen();
    const auto statistik = BuildStatistics(f->State(), *d);
    // A chart needs two participants, and the colour checks further down index these entries.
    ASSERT_GE(statistik.size(), 2u);
    // Every bar is there: the chart keeps its spacing and the dialog is as
    // wide as the bars need, or the screen allows (the rest scrolls).
    auto balkenPruefen = [](const std::vector<TlnStatistik>& s, const char* image) {
        BarChartDialog bars(s);
        bars.show();
        QApplication::processEvents();
        const int right = LastBarRightEdge(s.size());
        ASSERT_NE(bars.findChild<QWidget*>("id1202"), nullptr);
        EXPECT_GE(bars.findChild<QWidget*>("id1202")->width(), right);
        // The chart widget must have room for the bars in full, but the dialog itself may stop at
        // the screen's width.
        EXPECT_GE(bars.width(), std::min(right, bars.screen()->availableGeometry().width()));
        Image(&bars, image);
        bars.close();
    };
    balkenPruefen(statistik, "GEBTLNSTATISTIC.png");
    std::vector<TlnStatistik> sechzig;
    // Sixty bars end at 1520, far beyond what the few sample participants need, which forces the
    // chart to grow.
    for (int i = 0; i < 60; ++i)
        sechzig.push_back(
            {static_cast<std::uint8_t>(i + 1), true, static_cast<std::uint32_t>(1000 * (i + 1)), 1, 0});
    balkenPruefen(sechzig, "GEBTLNSTATISTIC-60.png");

    // The pie: slice i in colour i of the table (red, green, blue, ...), in
    // the participants' order counter-clockwise from the right, also when
    // the dialog is made small.
    PieChartDialog kreis(statistik);
    kreis.show();
    for (const QSize size : {QSize(640, 480), QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        kreis.resize(size);
        // The resize has to be processed before the grab, or the picture could show the former
        // layout.
        QApplication::processEvents();
        const QImage image = kreis.grab().toImage();
        Image(&kreis, size.width() == 300 ? "GebTlnKreisdiagramm-klein.png" : "GebTlnKreisdiagramm.png");
        const QColor farben[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        // Three colours are listed, so at most the first three slices are compared.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, statistik.size()); ++i)
            EXPECT_EQ(PixelAtSliceMiddle(image, statistik, i), farben[i]) << "slice " << i;
    }
    kreis.close();
    // The commands of later issues do nothing until they are registered.
    f->Command(3012);
    f->Command(40262);
    EXPECT_TRUE(boxen.Boxes().empty());
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

TEST_F(Window, DoubleClicksOpenThePhoneBookAndTheParticipants) {
    std::vector<std::string> aufgenommen;
    int written = 0;
    std::vector<std::pair<int, int>> vorgewaehlt;
    // The callbacks are put into q before Oeffnen hands it to the window, and they record their
    // calls in locals of this test.
    q.nummerAufnehmen = [&](const std::string& n) { aufgenommen.push_back(n); };
    q.telefonbuchSchreiben = [&] { return ++written > 0; };
    q.preselectTln = [&](std::uint8_t tln, std::uint16_t f) { vorgewaehlt.push_back({tln, f}); };
    Registry& e = test::RegistryOfTheTest();
    int telb = 0, tln = 0;
    // The comma operator counts the call and then returns 1. With that result the message 40083
    // appears and the phone book is written once.
    e.dialogs[RegistryDialog::TelbDlgAufnehmen] = [&](QWidget*) { return ++telb, 1; };
    e.dialogs[RegistryDialog::IntTlnDlgPreselected] = [&](QWidget*) { return ++tln, 0; };
    auto f = Oeffnen();
    f->Liste()->selectRow(3);
    emit f->Liste()->doubleClicked(f->Model()->index(3, 0));
    ASSERT_EQ(aufgenommen.size(), 1u);
    // The number has to come from the record behind row 3, found through zeilen, and not from
    // Satz[3].
    EXPECT_EQ(aufgenommen[0], RufnummerText(d->Satz[f->State().zeilen[3]].Nummer));
    EXPECT_EQ(telb, 1);
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(boxen.Boxes()[0].text, LoadStr(40083));
    EXPECT_EQ(written, 1);

    QTreeWidgetItem* item = Item(f->Baum(), QStringLiteral("Tln 12"));
    ASSERT_NE(item, nullptr);
    f->Baum()->setCurrentItem(item);
    emit f->Baum()->itemDoubleClicked(item, 0);
    EXPECT_EQ(tln, 1);
    ASSERT_EQ(vorgewaehlt.size(), 1u);
    // Tree texts show participants in hexadecimal, so "Tln 12" is 0x12. tlnSuchen does not list
    // it, and the factor passed on is 121.
    EXPECT_EQ(vorgewaehlt[0], (std::pair<int, int>{0x12, 121}));
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

TEST(RegisterAuswertung, OpensOnTheGlobalRecordsOrAsksForAFile) {
    Program& program = test::ProgramOfTheTest();
    test::TempDir dir;
    test::ScriptedMessageBoxes boxen;
    test::ScriptedFileDialogs files;
    // This test has no fixture, so it saves the global settings itself and restores them in its
    // last line.
    const Grundeinst alt = Settings();
    Settings().IniPath = dir.File("Kalvoran.ini");
    Registry e;
    RegisterAuswertung(e, program.gebDaten, program.auswertung, program.Lists());
    // No file was scripted and there are no records yet, so the one request is made and the call
    // returns without a window.
    e.OpenWindow(RegistryWindow::Gebuehrenerfassung,
                 nullptr); // the file dialog is cancelled: nothing opens
    EXPECT_EQ(files.Requests().size(), 1u);

    for (const GebSatz& s : test::SampleCharges(50))
        program.gebDaten.Satz[program.gebDaten.Anzahl++] = s;
    program.gebDaten.BisDatum = {26, 12, 31};
    // Stays -1 if the handler never reaches the window, which differs from a window with 0 rows.
    int zeilen = -1;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<GebTlnDatAllBox*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        zeilen = f->Model()->rowCount();
        // Closes the window; OpenWindow blocks until then, so the row count is read inside the
        // handler.
        f->Command(40227);
    });
    e.OpenWindow(RegistryWindow::Gebuehrenerfassung, nullptr);
    EXPECT_EQ(zeilen, 50);
    Settings() = alt;
}

// With one participant neither chart opens, and the status bar says why.
TEST_F(Window, ChartsWithOneParticipantSayWhyInTheStatusBar) {
    // Changed before the window opens, so that its statistics have a single participant from the
    // start.
    for (std::size_t i = 0; i < d->Anzahl; ++i)
        d->Satz[i].Tln = 0x10;
    auto f = Oeffnen();
    auto* status = f->findChild<QStatusBar*>(QStringLiteral("id1099"));
    ASSERT_NE(status, nullptr);
    for (int command : {40264, 40265}) {
        // Cleared for each command, so that the second cannot pass on the message left by the
        // first.
        status->clearMessage();
        int dialogs = 0;
        // Would reject a chart that opened after all, so that the test fails by its count and does
        // not hang in the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                m->reject();
            }
        });
        f->Command(command);
        // With no dialog open nothing has run the timer yet. It must fire here, while the dialogs
        // counter it refers to still exists.
        QApplication::processEvents();
        EXPECT_EQ(dialogs, 0) << command;
        EXPECT_EQ(status->currentMessage(),
                  ToQString("F\xFCr ein Diagramm sind mindestens zwei Teilnehmer n\xF6tig."))
            << command;
    }
    Image(f.get(), "GebTlnDatAllBox-einTeilnehmer.png");
}

// Stored at the right edge, the bar chart that grows for its participants
// still lies whole on the screen.
TEST_F(Window, TheWideBarChartStaysOnTheScreen) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    // Stores 400 x 300 at a left edge that puts the window flush with the right edge of the
    // screen. QRect::right() is the last pixel inside, hence the + 1: a screen ending at 1919
    // gives 1920 - 400 = 1520.
    SaveWindowPlacement(Settings().IniPath, "TlnStatistikXyField",
                        {400, 300, frei.right() + 1 - 400, frei.y() + 20});
    std::vector<TlnStatistik> viele;
    // Adds participants while one more bar would still leave over 40 pixels of the screen's width,
    // so the chart gets wide but can fit whole.
    for (int i = 0; i < 60 && BarWidthFor(viele.size() + 1) + 40 < frei.width(); ++i)
        viele.push_back({static_cast<std::uint8_t>(i + 1), true, 1000u, 1, 0});
    // The bars must need more than the stored 400, or the dialog would have no reason to grow past
    // the edge.
    ASSERT_GT(BarWidthFor(viele.size()), 400);
    BarChartDialog breit(viele);
    breit.show();
    QApplication::processEvents();
    EXPECT_GT(breit.width(), 400);
    // The frame is included, so title bar and borders have to be on the screen too.
    EXPECT_TRUE(frei.contains(breit.frameGeometry()))
        << breit.frameGeometry().x() << "+" << breit.frameGeometry().width();
    breit.close();
}

} // namespace
} // namespace kalvoran
