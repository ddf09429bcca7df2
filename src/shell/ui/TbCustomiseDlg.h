#pragma once

#include <QDialog>

#include "shell/ToolbarButtons.h"

class QListWidget;
class QPushButton;

namespace kalvoran {

class MainToolbar;

// "Symbolleiste anpassen": the buttons not on the toolbar (and the separator)
// on the left, the toolbar's buttons on the right. Every change takes effect
// on the toolbar at once and is kept for the user.
class TbCustomiseDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TbCustomiseDlg(MainToolbar* toolbar);

    void Add();
    void Entfernen();
    void Move(int richtung);
    void Reset();

    QListWidget* Available() const { return available_; }
    QListWidget* CurrentButtons() const { return current_; }

private:
    void Fill(int aktuelleZeile);
    void Uebernehmen(const TbLayout& a, int aktuelleZeile);
    void Buttons();

    MainToolbar* toolbar_;
    QListWidget* available_;
    QListWidget* current_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};

} // namespace kalvoran
