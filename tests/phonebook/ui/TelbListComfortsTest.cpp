/*
 * Checks what the list view adds for convenience: sorting by German directory rules, a search
 * field that filters the rows, and copying a selected row. The fixture fills the global book with
 * eight entries whose umlauts and numbers the tests rely on. Sorting reorders the model, while the
 * filter only hides rows in the table, so row numbers stay valid for both.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QtTest/QTest>

#include "base/ui/ListComforts.h"
#include "base/ui/QtText.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbListDlg.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/TelbFixtures.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// The phone book of a small office with the names a German directory has.
class TelbListComforts : public test::ShellFixture {
protected:
    // The base class is set up first, then the columns and the book, so the dialogs built in the
    // tests find both ready.
    void SetUp() override {
        ShellFixture::SetUp();
        ShowEveryTelbColumn(Settings());
        auto b = std::make_unique<Telefonbuch>();
        // Only Ober and Pauli have numbers beginning with 030, which gives the "2 von 8" of the
        // search test. "straßer" is split because the "e" after \xDF would count as a hex digit.
        const char* const namen[][2] = {
            {"Zander", "0891"},
            {"\xD6zt\xFCrk", "0892"},
            {"Ober", "0303"},
            {"\xC4rger", "0404"},
            {"Abel", "0895"},
            {"stra\xDF"
             "er",
             "0896"},
            {"Strauss", "0897"},
            {"Pauli", "0308"},
        };
        for (const auto& n : namen)
            b->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz(n[0], "Eva", n[1], "", 0));
        ProgramSlot().Replace(std::move(b));
    }
    void TearDown() override {
        // The clipboard is shared with the whole desktop session, so the text found there before
        // the test is put back.
        QApplication::clipboard()->setText(clipboardBefore);
        ShellFixture::TearDown();
    }
    // Reads the name column (3) from the model, in its current order and regardless of which rows
    // the table hides.
    static QStringList Names(const TelbListDlg& d) {
        QStringList l;
        for (int r = 0; r < d.Model()->rowCount(); ++r)
            l << d.Model()->index(r, 3).data().toString();
        return l;
    }
    // Read while the fixture is constructed, hence before a test can change the clipboard.
    QString clipboardBefore = QApplication::clipboard()->text();
};

// A click on "Name" sorts Z to A first, then A to Z, as a German directory:
// "Ärger" with the A, "Öztürk" with the O, "straßer" as "strasser", case
// ignored.
TEST_F(TelbListComforts, NamesSortAsAGermanDirectory) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    d.HeaderClicked(3);
    QStringList expected;
    // Descending, "Strauss" comes before "straßer": both share "stra" and then "s" with "u"
    // compared to "strass", and "u" is greater than "s".
    for (const char* n : {"Zander", "Strauss",
                          "stra\xDF"
                          "er",
                          "Pauli", "\xD6zt\xFCrk", "Ober", "\xC4rger", "Abel"})
        expected << ToQString(n);
    EXPECT_EQ(Names(d), expected) << Names(d).join(',').toStdString();
    d.HeaderClicked(3);
    EXPECT_EQ(Names(d).first(), "Abel");
    EXPECT_EQ(Names(d).last(), "Zander");
    test::Bildschirmfoto(&d, QStringLiteral("TelbListDlg-sortiert"));
}

TEST_F(TelbListComforts, SearchAndCopyTheSelectedRow) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    auto* field = d.findChild<QLineEdit*>(QStringLiteral("listSearch"));
    ASSERT_NE(field, nullptr);
    field->setText("030");
    auto* label = d.findChild<QLabel*>(QStringLiteral("listSearchCount"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "gefiltert: 2 von 8");
    test::Bildschirmfoto(&d, QStringLiteral("TelbListDlg-suche"));

    // "Eintra&g" keeps its items and gets "Kopieren" at the end.
    QMenu* eintrag = d.Menue()->actions()[2]->menu();
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->title(), "Eintra&g");
    const QList<QAction*> a = eintrag->actions();
    ASSERT_EQ(a.size(), 6);
    EXPECT_EQ(a[3]->objectName(), "id40235");
    EXPECT_EQ(a[5]->text(), "&Kopieren\tStrg+C");

    QApplication::clipboard()->clear();
    // Filtered rows are hidden but still counted, so the first visible one has to be looked for
    // before it is selected.
    int row = 0;
    while (d.Liste()->isRowHidden(row))
        ++row;
    d.Liste()->selectRow(row);
    a[5]->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // The copied text is a line of column titles followed by the selected row, with tabs between
    // the cells.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Bezeichnung\tFirma\tAbteilung\tName\tVorname\t"))
        << lines[0].toStdString();
    // Thirteen cells, one for each column; index 3 is the name and 8 the number.
    EXPECT_EQ(lines[1].split('\t').size(), 13);
    EXPECT_EQ(lines[1].split('\t')[3], d.Model()->index(row, 3).data().toString());
    EXPECT_TRUE(lines[1].split('\t')[8].startsWith("030")) << "a row the search shows";
}

} // namespace
} // namespace kalvoran
