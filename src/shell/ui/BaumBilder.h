#pragma once

#include <QIcon>
#include <cstdint>
#include <string>

class QDialog;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvoran {

// Image indices of the tree views of the evaluation and the call list.
enum TreeImage : int {
    kTreeAll = 0,
    kTreeFolder = 1,
    kBaumTeilnehmer = 2,
    kBaumGruppe = 3,
    kBaumEintrag = 4
};

// Sets up the tree control "id<treeId>" of dialog with the five tree images
// (15 x 15). Returns the tree, or null when the dialog has no such tree.
QTreeWidget* BaumBilder(QDialog* dialog, int treeId);

// The image of index (0..4) of that list.
QIcon BaumIcon(int image);

// Inserts an item under parent (null: at the top), in alphabetical order
// among its siblings, with text (Windows-1252), item data and image. Returns
// the item, or null when the tree refused.
QTreeWidgetItem* BaumEinfuegen(QTreeWidget* tree, const std::string& text, std::uint64_t data,
                               QTreeWidgetItem* parent, int image);

// The data an item was inserted with.
std::uint64_t BaumDaten(const QTreeWidgetItem* item);

} // namespace kalvoran
