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
    QLineEdit* FieldNo(int i) const { return fields_[static_cast<std::size_t>(i)]; }

protected:
    bool event(QEvent* e) override;

private:
    std::array<QLineEdit*, 5> fields_{};
};

// "Eingabe Provider Rufnummern": the call-by-call providers of the settings,
// one tab per used entry.
class ProviderDlg final : public QDialog {
    Q_OBJECT
public:
    explicit ProviderDlg(QWidget* parent = nullptr);
    void Command(int command);
    void TabWaehlen(int index);
    void reject() override; // "Abbrechen" and the close box
    QTabBar* Tabs() const { return tabs_; }
    QToolBar* Toolbar() const { return toolbar_; }

protected:
    bool event(QEvent* e) override;

private:
    ProviderFields Fields() const;
    void Zeigen(int index);
    void BuildTabs();
    void Refresh();
    // Takes the fields into the current entry; a free one is removed so that
    // the table keeps no gap. Returns whether it was removed.
    bool Uebernehmen();
    void Select(int index);

    QTabBar* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* nummer_ = nullptr;
    QPlainTextEdit* kommentar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* anzahl_ = nullptr;
    int current_ = 0;
};

// The rows of the area-code search, produced when the view asks for them.
class AvonModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AvonModel(const AvonSearch& suche, QObject* parent = nullptr)
        : QAbstractTableModel(parent), search_(suche) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Neu() {
        beginResetModel();
        endResetModel();
    }

private:
    const AvonSearch& search_;
};

// "Suchdialog" on the area-code directory.
class SearchDlg final : public QDialog {
    Q_OBJECT
public:
    explicit SearchDlg(QWidget* parent = nullptr);
    ~SearchDlg() override;
    void Suchen(const QString& text);
    void Copy(int zeile);
    QTableView* Liste() const { return liste_; }
    const AvonSearch& Search() const { return search_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Spalten();
    AvonSearch search_;
    QLineEdit* field_ = nullptr;
    QTableView* liste_ = nullptr;
    AvonModel* model_ = nullptr;
};

} // namespace kalvoran
