/*
 * Sets up the look and behaviour shared by the record windows: one function configures an existing
 * table, the other builds a status bar with three panels. Neither connects signals, so sorting on
 * a header click and the pop-up menu are left to the window.
 */
#include "base/ui/RecordListWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>

namespace kalvoran {

void SetUpRecordTable(QTableView* table) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Follows the table's font, so set the font before calling this; the 4 pixels are added to the
    // text height.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    // Moving a column changes only its place on screen; the model's column numbers stay.
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setSectionsClickable(true);
    // Makes the table emit customContextMenuRequested instead of handling the menu itself.
    table->setContextMenuPolicy(Qt::CustomContextMenu);
}

QStatusBar* NewPanelStatusBar(QWidget* parent, const QString& objectName, std::array<QLabel*, 3>& panels) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(objectName);
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Overwrites what the caller's array held; the bar owns the labels, so they are not to be
        // deleted separately.
        panels[i] = new QLabel(bar);
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels[i], i == 2 ? 1 : 0);
    }
    return bar;
}

} // namespace kalvoran
