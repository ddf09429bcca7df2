#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "data/GebDaten.h"
#include "evaluation/Auswertung.h"
#include "settings/Grundeinst.h"

namespace kalvoran {
class Program;
}

namespace kalvoran::cli {

// The options evaluate and chart share.
struct EvaluateOptions {
    std::string datei;
    std::optional<std::string> ini;
    std::optional<std::string> auswahl, von, bis, min;
    std::optional<int> sortColumn;
    int sortDirection = -1; // -1 as the header's flag has it, 1 ascending, 0 descending
    bool ohneTelefonbuch = false;
    std::optional<std::string> csv;        // evaluate only: the rows also as a CSV file
    std::optional<std::string> csvTrenner; // evaluate only: in place of the setting CsvTrenner
    // chart only
    std::string art; // "bar" or "pie"
    std::optional<std::string> png;
    int width = 640, height = 480;
    bool geometry = false;
};

// False on a usage error. With `chart`, the first argument is bar|pie.
bool ParseEvaluateOptions(const std::vector<std::string>& args, EvaluateOptions& o, bool chart);
// The selection, filter and sorting of a table that holds them.
void TakeSelection(const ParsedArgs& parsed, EvaluateOptions& o);
// The one file of the evaluation in `words`; false with the problem recorded.
bool OneFile(const std::vector<std::string>& words, EvaluateOptions& o);

// A whole number not below 0 in `basis`, all of `t`; nullopt otherwise.
std::optional<long> NonNegativeNumber(const std::string& t, int basis);

// --min: "0,5" is 0,500, as the field shows thousandths in three places.
// False where the text is no amount.
bool Betrag(const std::string& text, std::uint32_t& betrag);

// The ini file -c names: a bare name lies in the ini directory.
std::string IniPfadFuer(const std::optional<std::string>& ini);

struct EvaluateRun {
    Grundeinst g;
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    AuswertungSources sources;
    Auswertung a;
    bool ausserhalb = false;
};

// Loads the file and runs the evaluation as the window would, then the
// options. nullopt with `status` set when it could not.
std::optional<EvaluateRun> RunEvaluate(Program& program, const EvaluateOptions& o, const char* command,
                                       int& status);

} // namespace kalvoran::cli
