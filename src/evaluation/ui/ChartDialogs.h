#pragma once

#include <QDialog>
#include <QSpinBox>
#include <array>
#include <vector>

#include "evaluation/Charts.h"
#include "evaluation/FilterPeriod.h"
#include "evaluation/FilterRules.h"

class QComboBox;
class QLineEdit;
class QCheckBox;

namespace kalvoran {

class MyButt;
struct GebDaten;

// A field with spin buttons whose text may hold more than the buttons reach
// (an hour of 25 is typed, then clamped when applied).
class ClampedField final : public QSpinBox {
    Q_OBJECT
public:
    ClampedField(int digits, int spinMax, QWidget* parent = nullptr);
    void stepBy(int steps) override;

private:
    int spinMax_;
};

// "FilterBox": the period and the minimum amount of the evaluation.
class FilterBox final : public QDialog {
    Q_OBJECT
public:
    FilterBox(GebDaten& daten, const std::string& waehrung, QWidget* parent = nullptr);
    const FilterState& State() const { return z_; }

private:
    struct Page {
        QComboBox* monat = nullptr;
        QComboBox* jahr = nullptr;
        std::array<MyButt*, 42> days{};
    };
    QWidget* Calendar(Page& s, bool bis, int ersteId);
    void DrawPage(bool bis);
    void ApplyPeriod(FilterPeriod p);
    void Uebernehmen();

    GebDaten& d_;
    FilterState z_;
    Page von_, bis_;
    ClampedField *vonStunde_, *vonMinute_, *bisStunde_, *bisMinute_, *einheiten_, *thousandths_;
};

// "AuswSpaltenBox": the visible columns; stores TlnGebFlags on "Beenden".
class AuswSpaltenBox final : public QDialog {
    Q_OBJECT
public:
    AuswSpaltenBox(std::uint16_t& flags, QWidget* parent = nullptr);

private:
    std::uint16_t& flags_;
    std::vector<std::pair<QCheckBox*, int>> boxen_;
};

// "ChgProjektDlg": the project of one record, optionally of all records of
// the same number.
class ChgProjektDlg final : public QDialog {
    Q_OBJECT
public:
    ChgProjektDlg(GebDaten& daten, std::size_t satz, QWidget* parent = nullptr);

private:
    void Uebernehmen();
    GebDaten& d_;
    std::size_t satz_;
    QSpinBox* nummer_;
    QCheckBox* alle_;
};

// The chart dialogs; both paint what the geometry computes for their client
// area and keep their placement.
class BarChartArea final : public QWidget {
public:
    explicit BarChartArea(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TlnStatistik> s_;
};

class BarChartDialog final : public QDialog {
    Q_OBJECT
public:
    explicit BarChartDialog(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    std::size_t anzahl_;
    bool placed_ = false;
};

class PieChartDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PieChartDialog(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    std::vector<TlnStatistik> s_;
    bool placed_ = false;
};

} // namespace kalvoran
