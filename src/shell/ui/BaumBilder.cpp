/*
 * Gives a dialog's tree its five images and inserts items in alphabetical order. BaumBilder loads
 * the images into an array shared by all trees, from which BaumIcon serves BaumEinfuegen, so it
 * must run before the first insertion or the items get empty icons.
 */
#include "shell/ui/BaumBilder.h"
#include "shell/ui/Resources.h"

#include <QDialog>
#include <QPixmap>
#include <QTreeWidget>
#include <array>

#include "base/MessageBox.h"
#include "base/Win1252.h"
#include "base/ui/QtText.h"

namespace kalvoran {
namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1; // the Windows-1252 text, for the comparison
constexpr std::array<int, 5> kBitmapFiles = {2048, 2049, 2040, 2051, 2052};

std::array<QIcon, 5>& Bilder() {
    static std::array<QIcon, 5> b;
    return b;
}

} // namespace

QIcon BaumIcon(int image) {
    if (image < 0 || image >= static_cast<int>(kBitmapFiles.size()))
        return {};
    return Bilder()[static_cast<std::size_t>(image)];
}

QTreeWidget* BaumBilder(QDialog* dialog, int treeId) {
    LoadResources();
    auto* tree = dialog ? dialog->findChild<QTreeWidget*>(QStringLiteral("id%1").arg(treeId)) : nullptr;
    if (!tree) {
        ShowMessageBox("ImageList_Create failed!", "", MB_OK);
        return nullptr;
    }
    int geladen = 0;
    for (std::size_t i = 0; i < kBitmapFiles.size(); ++i) {
        const QPixmap p(QStringLiteral(":/icons/tree/%1.png").arg(kBitmapFiles[i]));
        if (!p.isNull())
            ++geladen;
        Bilder()[i] = QIcon(p);
    }
    // One missing image is enough for the message, but the tree is still returned and usable;
    // items with that image just show none.
    if (geladen != static_cast<int>(kBitmapFiles.size())) {
        ShowMessageBox("TreeView image list not loaded!", "", MB_OK);
    } else {
        tree->setIconSize(QSize(15, 15));
    }
    return tree;
}

QTreeWidgetItem* BaumEinfuegen(QTreeWidget* tree, const std::string& text, std::uint64_t data,
                               QTreeWidgetItem* parent, int image) {
    // A parent from another tree is refused, since the item would end up in that tree.
    if (!tree || (parent && parent->treeWidget() != tree)) {
        ShowMessageBox("TVM_INSERTITEM failed", "", MB_OK);
        return nullptr;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(text));
    item->setIcon(0, BaumIcon(image));
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    item->setData(0, kSortRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    const int anzahl = parent ? parent->childCount() : tree->topLevelItemCount();
    int pos = 0;
    // Stops at the first sibling that sorts after the new text, so equal texts keep their order of
    // insertion: "berta" goes behind "Berta". This relies on the siblings being sorted already.
    while (pos < anzahl) {
        const QTreeWidgetItem* g = parent ? parent->child(pos) : tree->topLevelItem(pos);
        const QByteArray t = g->data(0, kSortRole).toByteArray();
        if (CompareNoCase1252(std::string_view(t.constData(), static_cast<std::size_t>(t.size())), text) > 0)
            break;
        ++pos;
    }
    if (parent)
        parent->insertChild(pos, item);
    else
        tree->insertTopLevelItem(pos, item);
    return item;
}

// Returns 0 for a null item too, which callers cannot tell from stored data of 0.
std::uint64_t BaumDaten(const QTreeWidgetItem* item) {
    return item ? item->data(0, kDataRole).toULongLong() : 0;
}

} // namespace kalvoran
