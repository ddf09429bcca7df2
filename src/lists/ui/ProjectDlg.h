#pragma once

#include <QDialog>

#include "lists/Projekte.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvoran {

// "Projekte bezeichnen": the program's project list as a notebook with a
// tree of the named projects beside it. exec() gives 1 after "Beenden", 0
// after the close box.
class ProjectDlg final : public QDialog {
    Q_OBJECT
public:
    explicit ProjectDlg(Projektliste& liste, QWidget* parent = nullptr);

    void Command(int command);
    void TabWaehlen(int index);
    void BaumWaehlen(QTreeWidgetItem* item);
    void reject() override;

    QTabBar* Tabs() const { return tabs_; }
    QTreeWidget* Baum() const { return baum_; }
    QToolBar* Toolbar() const { return toolbar_; }

protected:
    bool event(QEvent* e) override;

private:
    ProjektFields Fields() const;
    void Zeigen(ProjektEintrag* e);
    void Fill();
    void Leeren();
    void Renumber();
    void Refresh();
    void BaumEintragNeu(ProjektEintrag* e);
    void Entfernen(ProjektEintrag* e);
    ProjektEintrag* AmTab(int index) const;
    // The tab being left takes over the form.
    void Leave();
    void Select(int index);
    // Takes the form into the selected project and removes it when it is no
    // longer valid.
    void Commit();
    bool SpeicherDialog(bool fragen);

    Projektliste& liste_;
    QTreeWidget* baum_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QSpinBox* nummer_ = nullptr;
    QLineEdit* bezeichnung_ = nullptr;
    QPlainTextEdit* kommentar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* anzahl_ = nullptr;
    int current_ = -1;
};

} // namespace kalvoran
