#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "evaluation/Auswertung.h"
#include "print/PrintPages.h"

namespace kalvoran {

struct Grundeinst;

enum class ReportBy { Tln, Project, Group, Month, Number, Site };

// "tln", "project", "group", "month", "number", "site".
std::optional<ReportBy> ReportByName(const std::string& name);

struct ReportLine {
    std::string name; // Windows-1252
    std::uint64_t anzahl = 0;
    std::uint64_t dauer = 0;
    std::uint64_t betrag = 0;
    std::uint64_t einheiten = 0;
};

struct ArchiveReport {
    ReportBy by = ReportBy::Tln;
    std::string von, bis; // "TT.MM.JJJJ"
    std::string currency;
    std::vector<ReportLine> zeilen;
    ReportLine summe;
};

// One line per participant, project, group, month or number of the charges
// in the period (records with Tln 255 take part in none), with the total.
// Names as the evaluation shows them; numbers masked by ShortenRufnummer;
// sites exactly as stored. With `standorte`, of those sites only.
bool BuildArchiveReport(Archive& archiv, ReportBy by, std::int64_t von, std::int64_t bis, const Grundeinst& g,
                        const AuswertungSources& q, ArchiveReport* bericht, std::string* message,
                        const std::vector<std::string>& standorte = {});

// The title of the report's first column ("Teilnehmer", ...).
std::string ReportColumnTitle(ReportBy by);
// The cell texts of a line: name, count, duration, amount, units.
std::vector<std::string> ReportCells(const ReportLine& z, const std::string& currency);
// The lines as rows of tab-separated cells, the total as a status line.
std::string ReportRows(const ArchiveReport& r);
// A CSV file: a head line, the lines, the total ("Summe"), separated by ";".
std::string ReportCsv(const ArchiveReport& r);

// The report as a print job: the period and the totals in the head of every
// page, one line per report line, the total as the closing line.
class ArchiveReportPrint final : public PrintSource {
public:
    explicit ArchiveReportPrint(const ArchiveReport& r) : r_(r) {}
    PageHead Head(int seite) override;
    std::size_t Anzahl() const override { return r_.zeilen.size(); }
    std::string Zeile(std::size_t i, int chars) override;
    std::size_t TailCount() override { return 1; }
    std::string Tail(std::size_t k, int chars) override;

private:
    const ArchiveReport& r_;
};

} // namespace kalvoran
