#pragma once

#include <QDialog>
#include <QSpinBox>
#include <array>
#include <vector>

#include "evaluation/Diagramme.h"
#include "evaluation/FilterPeriod.h"
#include "evaluation/FilterRegeln.h"

class QComboBox;
class QLineEdit;
class QCheckBox;

namespace kalvoran {

class MyButt;
struct GebDaten;

// A field with spin buttons whose text may hold more than the buttons reach
// (an hour of 25 is typed, then clamped when applied).
class KlemmFeld final : public QSpinBox {
    Q_OBJECT
public:
    KlemmFeld(int stellen, int spinMax, QWidget* parent = nullptr);
    void stepBy(int steps) override;

private:
    int spinMax_;
};

// "FilterBox": the period and the minimum amount of the evaluation.
class FilterBox final : public QDialog {
    Q_OBJECT
public:
    FilterBox(GebDaten& daten, const std::string& waehrung, QWidget* parent = nullptr);
    const FilterZustand& Zustand() const { return z_; }

private:
    struct Seite {
        QComboBox* monat = nullptr;
        QComboBox* jahr = nullptr;
        std::array<MyButt*, 42> tage{};
    };
    QWidget* Kalender(Seite& s, bool bis, int ersteId);
    void SeiteZeichnen(bool bis);
    void ApplyPeriod(FilterPeriod p);
    void Uebernehmen();

    GebDaten& d_;
    FilterZustand z_;
    Seite von_, bis_;
    KlemmFeld *vonStunde_, *vonMinute_, *bisStunde_, *bisMinute_, *einheiten_, *tausendstel_;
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
class BalkenFlaeche final : public QWidget {
public:
    explicit BalkenFlaeche(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<TlnStatistik> s_;
};

class BalkenDialog final : public QDialog {
    Q_OBJECT
public:
    explicit BalkenDialog(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    std::size_t anzahl_;
    bool platziert_ = false;
};

class KreisDialog final : public QDialog {
    Q_OBJECT
public:
    explicit KreisDialog(std::vector<TlnStatistik> s, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    std::vector<TlnStatistik> s_;
    bool platziert_ = false;
};

} // namespace kalvoran
