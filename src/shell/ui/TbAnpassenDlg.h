#pragma once

#include <QDialog>

#include "shell/ToolbarKnoepfe.h"

class QListWidget;
class QPushButton;

namespace kalvoran {

class HauptToolbar;

// "Symbolleiste anpassen": the buttons not on the toolbar (and the separator)
// on the left, the toolbar's buttons on the right. Every change takes effect
// on the toolbar at once and is kept for the user.
class TbAnpassenDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TbAnpassenDlg(HauptToolbar* toolbar);

    void Hinzufuegen();
    void Entfernen();
    void Verschieben(int richtung);
    void Zuruecksetzen();

    QListWidget* Verfuegbar() const { return verfuegbar_; }
    QListWidget* Aktuell() const { return aktuell_; }

private:
    void Fuellen(int aktuelleZeile);
    void Uebernehmen(const TbAnordnung& a, int aktuelleZeile);
    void Knoepfe();

    HauptToolbar* toolbar_;
    QListWidget* verfuegbar_;
    QListWidget* aktuell_;
    QPushButton* hinzu_;
    QPushButton* weg_;
    QPushButton* hoch_;
    QPushButton* runter_;
};

} // namespace kalvoran
