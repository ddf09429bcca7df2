#include "archive/ArchiveExport.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/Meldung.h"

namespace kalvoran {

std::vector<ExportFile> PlanExport(const std::vector<ArchivedCharge>& saetze, const std::string& pfad,
                                   bool nachMonat, std::string* meldung) {
    constexpr std::size_t kMax = GebDaten::kKapazitaet;
    if (!nachMonat) {
        if (saetze.size() > kMax) {
            *meldung = "Der Zeitraum enth\xE4lt " + std::to_string(saetze.size()) +
                       " Geb\xFChrendatens\xE4tze; ein Geb\xFChrendatenfile fasst h\xF6"
                       "chstens 2000. Bitte einen "
                       "k\xFCrzeren Zeitraum w\xE4hlen oder --split month angeben.";
            return {};
        }
        ExportFile f{pfad, {}};
        for (const ArchivedCharge& c : saetze)
            f.saetze.push_back(c.satz);
        return {f};
    }
    std::string stamm = pfad, endung = ".Gds";
    const auto trenner = pfad.find_last_of("/\\");
    const std::size_t name = trenner == std::string::npos ? 0 : trenner + 1;
    if (const auto punkt = pfad.rfind('.'); punkt != std::string::npos && punkt > name) {
        stamm = pfad.substr(0, punkt);
        endung = pfad.substr(punkt);
    }
    std::map<std::string, ExportFile> monate;
    for (const ArchivedCharge& c : saetze) {
        const int jahr = c.satz.Jahr < 50 ? 2000 + c.satz.Jahr : 1900 + c.satz.Jahr;
        const std::string name = stamm + FormatText("-%04d-%02d", jahr, int(c.satz.Monat)) + endung;
        ExportFile& f = monate[name];
        f.pfad = name;
        f.saetze.push_back(c.satz);
    }
    std::vector<ExportFile> dateien;
    for (auto& [name, f] : monate) {
        if (f.saetze.size() > kMax) {
            *meldung = "Der Monat " + name + " enth\xE4lt " + std::to_string(f.saetze.size()) +
                       " Geb\xFChrendatens\xE4tze; ein Geb\xFChrendatenfile fasst h\xF6"
                       "chstens 2000.";
            return {};
        }
        dateien.push_back(std::move(f));
    }
    return dateien;
}

bool WriteExport(const std::vector<ExportFile>& dateien, std::string* meldung) {
    for (const ExportFile& f : dateien) {
        std::error_code fehler;
        if (std::filesystem::exists(NativePath(f.pfad), fehler)) {
            *meldung = "Das File " + f.pfad + " gibt es schon; es wird nicht ersetzt. Nichts exportiert.";
            return false;
        }
    }
    // The look above does not hold the names: another program may create one
    // meanwhile, so each is claimed in the same step that creates it.
    std::string geschrieben;
    for (const ExportFile& f : dateien) {
        WriteFailure fehler;
        switch (CreateFileAtomic(NativePath(f.pfad), GebDateiBytes(f.saetze), &fehler)) {
        case FileWriter::Creation::Created:
            geschrieben += (geschrieben.empty() ? "" : ", ") + f.pfad;
            continue;
        case FileWriter::Creation::Taken:
            *meldung = "Das File " + f.pfad + " gibt es schon; es wird nicht ersetzt.";
            break;
        case FileWriter::Creation::Failed:
            *meldung = MeldungText(Meldung{fehler.stage == WriteFailure::Stage::Create ? meldung::kErzeugen
                                                                                       : meldung::kSchreiben,
                                           meldung::kFehler, f.pfad, 0, 0, fehler.reason});
            break;
        }
        // The system's reason ends without a full stop: what follows goes on a line of its own.
        *meldung +=
            std::string(meldung->empty() || meldung->back() == '.' ? " " : "\n") +
            (geschrieben.empty() ? std::string("Nichts exportiert.") : "Geschrieben: " + geschrieben + ".");
        return false;
    }
    return true;
}

} // namespace kalvoran
