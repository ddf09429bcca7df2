/*
 * Checks the Qt helpers for dialogs: reading values from the selected list row, setting up a spin
 * box, locating the splitter strip beside a pane and making a font that fits a paint device. The
 * widgets are set up in code and not shown, since the helpers need just their state. The font test
 * draws nothing either and uses an image as its device.
 */
#include <QImage>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include "base/ui/ListViewSelection.h"
#include "base/ui/PunktFont.h"
#include "base/ui/SpinInit.h"
#include "base/ui/SplitterRect.h"

namespace kalvoran {
namespace {

TEST(ListViewSelection, FirstSelectedRowsValues) {
    QStandardItemModel model(5, 2);
    for (int r = 0; r < 5; ++r) {
        model.setData(model.index(r, 0), 100 + r, kImageRole);
        model.setData(model.index(r, 0), QVariant::fromValue<qulonglong>(0x1000 + r), kParamRole);
    }
    QTreeView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without a selection the helpers answer -1 and 0 and do not fail.
    EXPECT_EQ(SelImage(&view), -1);
    EXPECT_EQ(SelParam(&view), 0u);
    // Row 3 is selected before row 1, yet row 1 must win: the position in the list counts, not the
    // order of selecting.
    view.selectionModel()->select(model.index(3, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(SelImage(&view), 101);
    EXPECT_EQ(SelParam(&view), 0x1001u);
}

TEST(SpinInit, RangeAndValue) {
    QSpinBox spin;
    SpinInit(&spin, 42, SpinRange(0, 999));
    EXPECT_EQ(spin.minimum(), 0);
    EXPECT_EQ(spin.maximum(), 999);
    EXPECT_EQ(spin.text(), "42");
    // The bounds may come in either order; the smaller one becomes the minimum.
    SpinInit(&spin, 5, SpinRange(59, 0)); // upside down
    EXPECT_EQ(spin.minimum(), 0);
    EXPECT_EQ(spin.maximum(), 59);
    EXPECT_EQ(spin.value(), 5);
}

TEST(SplitterRect, RightOfThePane) {
    QWidget pane;
    pane.resize(200, 300);
    QRect hot;
    EXPECT_EQ(SplitterRect(&pane, 28, &hot), 300);
    // The strip begins at the pane's right edge, x = 200, and is moved down by 28, but it keeps
    // the pane's full height of 300.
    EXPECT_EQ(hot, QRect(200, 28, 15, 300));
}

TEST(PunktFont, SizeForTheDevice) {
    QImage page(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
    // Qt wants dots per metre: 300 / 0.0254 is about 11811.
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    const QFont f = PunktFont(&page, "DejaVu Sans Mono", 100, 0, kFontBold | kFontUnderline, true);
    EXPECT_EQ(f.pixelSize(), 42); // 10 pt at 300 dpi: 416 units -> 42 pixels
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_TRUE(f.underline());
    // A width of 0 leaves the stretch to the font, while the 50 below becomes a stretch of 50
    // percent.
    EXPECT_EQ(f.stretch(), QFont::AnyStretch);
    const QFont narrow = PunktFont(&page, "DejaVu Sans Mono", 100, 50, kFontItalic | kFontStrikeOut, true);
    EXPECT_EQ(narrow.stretch(), 50);
    EXPECT_TRUE(narrow.italic());
    EXPECT_TRUE(narrow.strikeOut());
}

} // namespace
} // namespace kalvoran
