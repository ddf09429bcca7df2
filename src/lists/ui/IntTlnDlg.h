#pragma once

#include <QDialog>
#include <array>

#include "lists/IntTln.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;

namespace kalvoran {
struct Registry;
}

namespace kalvoran {

// "Interne Teilnehmer zuordnen": the program's participant list as a
// notebook, one tab per entry (the first 60). Entries are taken from the
// form when the user leaves them; rejected ones are removed.
class IntTlnDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 60;

    // The registry supplies the configuration read behind "Abgleichen".
    IntTlnDlg(const Registry& registry, IntTlnListe& liste, QWidget* parent = nullptr);

    // The toolbar and button commands, as the user gives them.
    void Command(int command);
    // A click on tab index.
    void TabWaehlen(int index);
    void reject() override; // the close box

    int CurrentTab() const { return current_; }
    QTabBar* Tabs() const { return tabs_; }

private:
    enum class Trigger { Switch, Command, Neu };
    TlnFields Fields() const;
    void Zeigen(int index);
    void BuildTabs();
    void ShowAfresh(int tab);
    void AnzahlZeigen();
    // Takes the form into the shown entry. Returns whether the command may go
    // on: a rejected entry stops it (with its message); an entry never filled
    // in stops only "Neu".
    bool Uebernehmen(Trigger anlass);
    void SwitchTo(int neu);
    void EntfernenAn(int index);
    bool SpeicherDialog(bool fragen);
    void Oeffnen();
    void Abgleichen();
    void Beenden();

    const Registry& registry_;
    IntTlnListe& liste_;
    QTabBar* tabs_ = nullptr;
    QLineEdit* nummer_ = nullptr;
    QLineEdit* faktor_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* abteilung_ = nullptr;
    QLineEdit* unterabteilung_ = nullptr;
    QLineEdit* sachgebiet_ = nullptr;
    QButtonGroup* gruppe_ = nullptr;
    QPushButton* abgleichen_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* anzahl_ = nullptr;
    int current_ = 0;
};

// "Druckteilnehmer auswählen": one participant for printing. exec() returns
// the chosen Tln, or 255.
class PrnTlnNameDlg final : public QDialog {
    Q_OBJECT
public:
    explicit PrnTlnNameDlg(const IntTlnListe& liste, QWidget* parent = nullptr);
    void Drucken();
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    QComboBox* numbers_ = nullptr;
    QComboBox* names_ = nullptr;
};

} // namespace kalvoran
