#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

#include "lists/Avon.h"
#include "lists/Provider.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTableView;
class QToolBar;

namespace kalvoran {

// "City-Plus Teilnehmernummern": the five City-Plus numbers of the settings.
class CityPlusDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CityPlusDlg(QWidget* parent = nullptr);
    void Beenden();
    QLineEdit* FeldNr(int i) const { return felder_[static_cast<std::size_t>(i)]; }

protected:
    bool event(QEvent* e) override;

private:
    std::array<QLineEdit*, 5> felder_{};
};

// "Eingabe Provider Rufnummern": the call-by-call providers of the settings,
// one tab per used entry.
class ProviderDlg final : public QDialog {
    Q_OBJECT
public:
    explicit ProviderDlg(QWidget* parent = nullptr);
    void Befehl(int befehl);
    void TabWaehlen(int index);
    void reject() override; // "Abbrechen" and the close box
    QTabBar* Tabs() const { return tabs_; }
    QToolBar* Toolbar() const { return toolbar_; }

protected:
    bool event(QEvent* e) override;

private:
    ProviderFelder Felder() const;
    void Zeigen(int index);
    void TabsAufbauen();
    void Aktualisieren();
    // Takes the fields into the current entry; a free one is removed so that
    // the table keeps no gap. Returns whether it was removed.
    bool Uebernehmen();
    void Auswaehlen(int index);

    QTabBar* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* nummer_ = nullptr;
    QPlainTextEdit* kommentar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* anzahl_ = nullptr;
    int aktuell_ = 0;
};

// The rows of the area-code search, produced when the view asks for them.
class AvonModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AvonModell(const AvonSuche& suche, QObject* parent = nullptr)
        : QAbstractTableModel(parent), suche_(suche) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Neu() {
        beginResetModel();
        endResetModel();
    }

private:
    const AvonSuche& suche_;
};

// "Suchdialog" on the area-code directory.
class SearchDlg final : public QDialog {
    Q_OBJECT
public:
    explicit SearchDlg(QWidget* parent = nullptr);
    ~SearchDlg() override;
    void Suchen(const QString& text);
    void Kopieren(int zeile);
    QTableView* Liste() const { return liste_; }
    const AvonSuche& Suche() const { return suche_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Spalten();
    AvonSuche suche_;
    QLineEdit* feld_ = nullptr;
    QTableView* liste_ = nullptr;
    AvonModell* modell_ = nullptr;
};

} // namespace kalvoran
