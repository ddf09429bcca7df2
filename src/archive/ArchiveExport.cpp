/*
 * Splits archived records into charge files and writes them without replacing anything. PlanExport
 * only decides names and contents and touches no disk, so a period that does not fit is refused
 * before a file exists. WriteExport then takes the plan, first looks at all names and only
 * afterwards creates the files one by one.
 */
#include "archive/ArchiveExport.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/Message.h"

namespace kalvoran {

std::vector<ExportFile> PlanExport(const std::vector<ArchivedCharge>& records, const std::string& pfad,
                                   bool nachMonat, std::string* message) {
    constexpr std::size_t kMax = GebDaten::kCapacity;
    if (!nachMonat) {
        // The message is broken after \xF6 because a hex escape takes in every hex digit that
        // follows, and the "c" of "chstens" is one.
        if (records.size() > kMax) {
            *message = "Der Zeitraum enth\xE4lt " + std::to_string(records.size()) +
                       " Geb\xFChrendatens\xE4tze; ein Geb\xFChrendatenfile fasst h\xF6"
                       "chstens 2000. Bitte einen "
                       "k\xFCrzeren Zeitraum w\xE4hlen oder --split month angeben.";
            return {};
        }
        // No records still make a plan here: one file without records.
        ExportFile f{pfad, {}};
        for (const ArchivedCharge& c : records)
            f.records.push_back(c.satz);
        return {f};
    }
    std::string stamm = pfad, extension = ".Gds";
    const auto trenner = pfad.find_last_of("/\\");
    const std::size_t name = trenner == std::string::npos ? 0 : trenner + 1;
    // Only a dot inside the file name, and not as its first character, starts an extension.
    // "out/Mai.gds" gives "out/Mai-2024-03.gds", while "out.d/Mai" keeps its directory and gives
    // "out.d/Mai-2024-03.Gds".
    if (const auto punkt = pfad.rfind('.'); punkt != std::string::npos && punkt > name) {
        stamm = pfad.substr(0, punkt);
        extension = pfad.substr(punkt);
    }
    std::map<std::string, ExportFile> months;
    for (const ArchivedCharge& c : records) {
        // Two-digit years below 50 belong to 2000 and later: 7 is 2007, 98 is 1998.
        const int jahr = c.satz.Jahr < 50 ? 2000 + c.satz.Jahr : 1900 + c.satz.Jahr;
        const std::string name = stamm + FormatText("-%04d-%02d", jahr, int(c.satz.Monat)) + extension;
        ExportFile& f = months[name];
        f.pfad = name;
        f.records.push_back(c.satz);
    }
    std::vector<ExportFile> files;
    for (auto& [name, f] : months) {
        // One month that is too large drops the whole plan, also the months before it.
        if (f.records.size() > kMax) {
            *message = "Der Monat " + name + " enth\xE4lt " + std::to_string(f.records.size()) +
                       " Geb\xFChrendatens\xE4tze; ein Geb\xFChrendatenfile fasst h\xF6"
                       "chstens 2000.";
            return {};
        }
        files.push_back(std::move(f));
    }
    return files;
}

bool WriteExport(const std::vector<ExportFile>& files, std::string* message) {
    for (const ExportFile& f : files) {
        std::error_code fehler;
        // The overload with an error code does not throw. A failed look counts as "not there", and
        // the creation below has the final say.
        if (std::filesystem::exists(NativePath(f.pfad), fehler)) {
            *message = "Das File " + f.pfad + " gibt es schon; es wird nicht ersetzt. Nichts exportiert.";
            return false;
        }
    }
    // The look above does not hold the names: another program may create one
    // meanwhile, so each is claimed in the same step that creates it.
    std::string written;
    for (const ExportFile& f : files) {
        WriteFailure fehler;
        // "continue" goes on to the next file; "break" only leaves the switch and reaches the
        // failure report below it.
        switch (CreateFileAtomic(NativePath(f.pfad), GebDateiBytes(f.records), &fehler)) {
        case FileWriter::Creation::Created:
            written += (written.empty() ? "" : ", ") + f.pfad;
            continue;
        case FileWriter::Creation::Taken:
            *message = "Das File " + f.pfad + " gibt es schon; es wird nicht ersetzt.";
            break;
        case FileWriter::Creation::Failed:
            *message = MessageText(Message{fehler.stage == WriteFailure::Stage::Create ? message::kErzeugen
                                                                                       : message::kSchreiben,
                                           message::kFehler, f.pfad, 0, 0, fehler.reason});
            break;
        }
        // The system's reason ends without a full stop: what follows goes on a line of its own.
        *message += std::string(message->empty() || message->back() == '.' ? " " : "\n") +
                    (written.empty() ? std::string("Nichts exportiert.") : "Geschrieben: " + written + ".");
        // Files created before the failure stay on disk, which is why the message lists them.
        return false;
    }
    return true;
}

} // namespace kalvoran
