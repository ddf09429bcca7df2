#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/ArchiveAfterSave.h"
#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/OperationDriver.h"
#include "cli/Options.h"
#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/PortText.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "data/VerifySavedFile.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/Collection.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/VersionQuery.h"
#include "platform/ExchangeConnection.h"
#include "platform/PollLoop.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"

// The exchange's operations without a window, on the same engine and dialog
// procedures as the program: download and delete records, record statistics,
// the software version. Meant for collecting the records on a schedule.
namespace kalvoran::cli {

namespace {

// A download of 2000 records at 2400 baud takes some minutes; nothing the
// exchange does may hold the tool longer than this.
constexpr int kOperationLimitMs = 30 * 60 * 1000;

// How long a refusing exchange is asked again before the command gives up.
constexpr int kDefaultAcceptSeconds = 120;

struct PbxOptions {
    std::string subject; // "charges" or "calls" for download and delete
    std::string ini = "Kalvoran.ini";
    bool iniNamed = false;
    std::optional<std::string> device;
    std::string out;
    int acceptSeconds = kDefaultAcceptSeconds;
};

// The subject (charges or calls) comes first, for download, delete and
// collect; stats and version take none.
bool ParseOptions(const std::vector<std::string>& args, bool withSubject, PbxOptions& o,
                  const OptionTable& table = PbxOptionTable(), ParsedArgs* parsedOut = nullptr) {
    std::size_t first = 0;
    if (withSubject) {
        if (args.empty())
            return MissingArgument("charges oder calls");
        if (args[0] != "charges" && args[0] != "calls")
            return UsageProblem("Unbekannt: " + Utf8ToCp1252(args[0]) + " (erwartet: charges oder calls)");
        o.subject = args[first++];
    }
    ParsedArgs parsed;
    if (!ParseArgs({args.begin() + static_cast<std::ptrdiff_t>(first), args.end()}, table, parsed))
        return false;
    if (const auto ini = parsed.Last("-c")) {
        o.ini = *ini;
        o.iniNamed = true;
    }
    o.device = parsed.Last("--device");
    o.out = parsed.Last("--out").value_or("");
    if (const auto seconds = parsed.Last("--timeout"))
        o.acceptSeconds = *ParseSeconds(*seconds);
    if (parsedOut)
        *parsedOut = std::move(parsed);
    return !IniNamedAndMissing(o.ini, o.iniNamed);
}

void Print(const std::string& cp1252) {
    std::printf("%s\n", Cp1252ToUtf8(cp1252).c_str());
}
void Error(const std::string& cp1252) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(cp1252).c_str());
}

// Settings, link and event loop of one command.
class Session {
public:
    explicit Session(const PbxOptions& o)
        : options_(o), settings_(Load(o)), connection_(loop_, settings_, display_, Lookup(o)),
          driver_(loop_, connection_.Engine()) {}

    ConnectionEngine& Engine() { return connection_.Engine(); }

    // Runs the operation; prints the dialog's last lines; true when the
    // operation reached its end (its own outcome says whether it did what
    // was asked). The lines are status on stderr, except the answer of a
    // query (statistics, version, deletion: the dialog's second line once
    // `answered` says it came), which is the command's data on stdout.
    bool Run(Operation& operation, const std::function<bool()>& answered = {}) {
        driver_.Run(operation, kOperationLimitMs, options_.acceptSeconds * 1000);
        if (operation.Result() == OperationResult::LinkFailed) {
            Error(driver_.Line1());
            // Why the port did not open: a missing device, a network address
            // that refuses or does not resolve.
            const platform::DeviceSerialPort& device = connection_.Links().SerialPortDevice();
            if (!DdeMode && !device.Error().empty())
                Error(device.Error());
            return false;
        }
        if (!driver_.Line1().empty())
            Error(driver_.Line1());
        if (!driver_.Line2().empty()) {
            if (answered && answered()) {
                Print(driver_.Line2());
                report_ += Cp1252ToUtf8(driver_.Line2()) + "\n";
            } else {
                Error(driver_.Line2());
            }
        }
        if (driver_.NotAccepted())
            Error("Die TK-Anlage hat die Verbindung in " + std::to_string(options_.acceptSeconds) +
                  " Sekunden nicht angenommen; die Operation wurde abgebrochen.");
        else if (driver_.OutOfTime())
            Error("Die Operation wurde nach 30 Minuten abgebrochen.");
        return operation.Result() == OperationResult::Completed;
    }

    // The lines printed, for --out of the commands that read no records.
    const std::string& Report() const { return report_; }

private:
    static Grundeinst& Load(const PbxOptions& o) {
        Settings() = LoadGrundeinst(IniPathFor(o.ini, o.iniNamed));
        return Settings();
    }
    static platform::ComLookup Lookup(const PbxOptions& o) {
        if (o.device) {
            const std::string device = *o.device;
            return [device](const std::string&) { return device; };
        }
        return platform::ComSectionOf(Settings().IniPath);
    }

    const PbxOptions& options_;
    std::string report_;
    Grundeinst& settings_; // loaded before the link reads its port from it
    platform::PollLoop loop_;
    NoLinkDisplay display_;
    platform::ExchangeConnection connection_;
    OperationDriver driver_;
};

// The report of a command that read no records: written again on every run.
bool WriteReport(const std::string& path, const std::string& bytes) {
    std::string error;
    if (WriteFileAtomic(path, bytes, &error))
        return true;
    Error("Die Datei " + FromNativePath(path) + " konnte nicht geschrieben werden: " + error);
    return false;
}

// With --out, the report of a command that succeeded goes to that file as
// well; a failed one leaves no file that looks like a result.
int Finish(const PbxOptions& o, const Session& session, bool ok) {
    if (!ok)
        return 1;
    if (!o.out.empty() && !WriteReport(o.out, session.Report()))
        return 1;
    return 0;
}

void SayTaken(const std::string& path) {
    Error("Die Datei " + FromNativePath(path) +
          " gibt es bereits; sie wird nicht ersetzt. Die Datens\xE4tze bleiben in der TK-Anlage.");
}

// A records file named by --out is never replaced: a script that runs the
// same line twice would otherwise lose the first download once the records
// were deleted in the exchange. Refused before anything is read, so the
// records stay where they are.
bool OutFree(const PbxOptions& o) {
    if (o.out.empty())
        return true;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(o.out, ec)))
        return true;
    SayTaken(o.out);
    return false;
}

// Writes the records file of --out. The name is claimed in the same step as
// the file is made, so a file that arrived since OutFree looked (another
// collector with the same --out) is refused, never replaced.
bool WriteOut(const std::string& path, const std::string& bytes) {
    WriteFailure failure;
    switch (CreateFileAtomic(path, bytes, &failure)) {
    case FileWriter::Creation::Created:
        return true;
    case FileWriter::Creation::Taken:
        SayTaken(path);
        return false;
    case FileWriter::Creation::Failed:
        break;
    }
    Error("Die Datei " + FromNativePath(path) + " konnte nicht geschrieben werden: " + failure.reason);
    return false;
}

std::string DateText(std::uint8_t tag, std::uint8_t monat, std::uint8_t jahr, std::uint8_t stunde,
                     std::uint8_t minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d", tag, monat, jahr, stunde, minute);
    return text;
}

int DownloadCharges(const PbxOptions& o, GebDaten& daten) {
    if (!OutFree(o))
        return 1;
    Session session(o);
    ChargeDownload download(session.Engine(), daten);
    bool ok = session.Run(download);
    ok = ok && (download.Detail() == ChargeDownload::Outcome::Complete ||
                download.Detail() == ChargeDownload::Outcome::Empty);
    if (daten.Anzahl == 0)
        return ok ? 0 : 1;
    // What was read is kept by the same rules as in the program, also when
    // the reading ended early. Records saved nowhere are never a success: the
    // next command may delete them in the exchange.
    const std::span<const GebSatz> records(daten.Satz.data(), daten.Anzahl);
    std::string saved;
    if (!o.out.empty()) {
        if (!OutFree(o) || !WriteOut(o.out, GebDateiBytes(records)))
            return 1;
        saved = FromNativePath(o.out);
    } else if (Settings().GebAutosave == 1) {
        if (!AutosaveCharges(daten)) {
            Error("Die Geb\xFChrendaten wurden nicht gespeichert (" + PathText(Settings().GebFile) + ").");
            return 1;
        }
        saved = PathText(Settings().GebFile);
    } else {
        Error(
            "GebAutosave ist 0: die Geb\xFChrendaten wurden nicht gespeichert (--out DATEI speichert sie).");
        return 1;
    }
    Error("Gespeichert: " + saved + " (" + std::to_string(daten.Anzahl) + " Geb\xFChrendatens\xE4tze)");
    return ok ? 0 : 1;
}

int DownloadCalls(const PbxOptions& o, AnrDaten& daten) {
    if (!OutFree(o))
        return 1;
    Session session(o);
    CallDownload download(session.Engine(), daten);
    bool ok = session.Run(download);
    ok = ok && (download.Detail() == CallDownload::Outcome::Complete ||
                download.Detail() == CallDownload::Outcome::Empty);
    if (daten.Anzahl == 0)
        return ok ? 0 : 1;
    for (int i = 0; i < daten.Anzahl; ++i) {
        const AnrSatz& s = daten.Satz[i];
        char tln[8];
        std::snprintf(tln, sizeof tln, "%02X", s.Tln);
        Print(DateText(s.Tag, s.Monat, s.Jahr, s.Stunde, s.Minute) + "  " + tln + "  " +
              PortText(s.Port, s.Msn) + "  " + ShortenRufnummer(RufnummerText(s.Nummer)));
    }
    // Printed is not saved: without --out the calls go where the automatic
    // save of the charges puts its files, named by the same rule.
    std::string saved;
    if (!o.out.empty()) {
        if (!OutFree(o) ||
            !WriteOut(o.out, AnrDateiBytes(std::span<const AnrSatz>(daten.Satz.data(), daten.Anzahl))))
            return 1;
        saved = FromNativePath(o.out);
    } else {
        if (!AutosaveCalls(daten)) {
            Error("Die Anrufdaten wurden nicht gespeichert (" + PathText(Settings().AnrFile) + ").");
            return 1;
        }
        saved = PathText(Settings().AnrFile);
    }
    Error("Gespeichert: " + saved + " (" + std::to_string(daten.Anzahl) + " Anrufdatens\xE4tze)");
    return ok ? 0 : 1;
}

// The records of one collection, downloaded, saved and verified before
// anything is deleted in the exchange (the rule itself is the core's
// Collection, the same as the window's "sichern und l\xF6schen").
struct CollectOptions {
    CollectionOptions rule;
};

// collect's own options have always been taken before the subject too
// ("collect --retries 3 charges"): scripts written so keep working.
std::vector<std::string> SubjectFirst(const std::vector<std::string>& args) {
    std::vector<std::string> leading;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--retries" && a != "--double-read" && a != "--single-read" && a != "--no-count-check")
            break;
        leading.push_back(a);
        if (a == "--retries" && i + 1 < args.size())
            leading.push_back(args[++i]);
    }
    if (leading.empty() || i == args.size())
        return args;
    std::vector<std::string> ordered{args[i]};
    ordered.insert(ordered.end(), leading.begin(), leading.end());
    ordered.insert(ordered.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return ordered;
}

bool ParseCollect(const std::vector<std::string>& args, PbxOptions& o, CollectOptions& c) {
    ParsedArgs parsed;
    if (!ParseOptions(SubjectFirst(args), true, o, CollectOptionTable(), &parsed))
        return false;
    if (const auto retries = parsed.Last("--retries"))
        c.rule.retries = *ParseRetries(*retries);
    for (const auto& [option, value] : parsed.given) {
        if (option == "--double-read")
            c.rule.doubleRead = true; // the default; kept for the lines written before it was
        else if (option == "--single-read")
            c.rule.doubleRead = false;
        else if (option == "--no-count-check")
            c.rule.countCheck = false;
    }
    return true;
}

// The command line's side of a collection: one session for all its
// operations, --out or the automatic name, messages on the terminal.
class CollectHost final : public CollectionHost {
public:
    CollectHost(const PbxOptions& o, GebDaten& geb, AnrDaten& anr)
        : options_(o), geb_(geb), anr_(anr), session_(o) {}
    ConnectionEngine& Engine() { return session_.Engine(); }

    void Run(Operation& operation) override { session_.Run(operation); }

    std::string Save(bool charges, std::string& failure) override {
        if (!options_.out.empty()) {
            // Both print why they refused.
            if (!OutFree(options_) ||
                !WriteOut(options_.out,
                          charges ? GebDateiBytes(std::span<const GebSatz>(geb_.Satz.data(), geb_.Anzahl))
                                  : AnrDateiBytes(std::span<const AnrSatz>(anr_.Satz.data(), anr_.Anzahl))))
                return {};
            return FromNativePath(options_.out);
        }
        if (!(charges ? AutosaveCharges(geb_) : AutosaveCalls(anr_))) {
            failure = std::string(charges ? "Die Geb\xFChrendaten" : "Die Anrufdaten") +
                      " konnten nicht gespeichert werden (" +
                      PathText(charges ? Settings().GebFile : Settings().AnrFile) + ").";
            return {};
        }
        return charges ? Settings().GebFile : Settings().AnrFile;
    }

    // Everything a collection says is status: it prints no data.
    void Tell(const std::string& text, bool) override { Error(text); }

    // Into the archive before the delete; the delete does not wait for it.
    void Verified(const std::string& saved, std::span<const GebSatz> charges,
                  std::span<const AnrSatz> calls) override {
        archiv_ = options_.subject == "charges" ? ArchiveSavedCharges(Settings(), charges, saved)
                                                : ArchiveSavedCalls(Settings(), calls, saved);
        if (archiv_.attempted && !archiv_.fehler)
            Error("Archiviert: " + std::to_string(archiv_.counts.neu) + " neu, " +
                  std::to_string(archiv_.counts.vorhanden) + " schon im Archiv");
    }
    const ArchiveAfterSave& Archiv() const { return archiv_; }

private:
    const PbxOptions& options_;
    GebDaten& geb_;
    AnrDaten& anr_;
    Session session_;
    ArchiveAfterSave archiv_;
};

int Collect(const PbxOptions& o, const CollectOptions& c, GebDaten& geb, AnrDaten& anr) {
    if (!OutFree(o))
        return 1;
    CollectHost host(o, geb, anr);
    Collection collection(host.Engine(), host, geb, anr,
                          o.subject == "charges" ? Collection::Records::Charges : Collection::Records::Calls,
                          c.rule);
    const Collection::Outcome outcome = collection.Run();
    if (outcome == Collection::Outcome::NoStatistics)
        Error("Mit --no-count-check wird ohne diese Pr\xFC"
              "fung gelesen und gel\xF6scht.");
    if (const auto& fehler = host.Archiv().fehler) {
        Error("Das Archiv konnte die Datens\xE4tze nicht \xFC"
              "bernehmen: " +
              *fehler);
        if (outcome == Collection::Outcome::Deleted)
            return 3;
    }
    return outcome == Collection::Outcome::Deleted || outcome == Collection::Outcome::Empty ? 0 : 1;
}

} // namespace

int DownloadCommand(Program& program, const std::vector<std::string>& args) {
    PbxOptions o;
    if (!ParseOptions(args, true, o))
        return UsageError("download");
    return o.subject == "charges" ? DownloadCharges(o, program.gebDaten) : DownloadCalls(o, program.anrDaten);
}

int DeleteCommand(Program& /*program*/, const std::vector<std::string>& args) {
    PbxOptions o;
    if (!ParseOptions(args, true, o))
        return UsageError("delete");
    Session session(o);
    RecordDeletion deletion(session.Engine(), o.subject == "charges" ? RecordDeletion::Records::Charges
                                                                     : RecordDeletion::Records::Calls);
    const bool ok = session.Run(deletion, [&deletion] { return deletion.Done(); });
    return Finish(o, session, ok && deletion.Done());
}

int CollectCommand(Program& program, const std::vector<std::string>& args) {
    PbxOptions o;
    CollectOptions c;
    if (!ParseCollect(args, o, c))
        return UsageError("collect");
    return Collect(o, c, program.gebDaten, program.anrDaten);
}

int StatsCommand(Program& program, const std::vector<std::string>& args) {
    PbxOptions o;
    if (!ParseOptions(args, false, o))
        return UsageError("stats");
    Session session(o);
    RecordStatistics statistics(session.Engine(), program.gebDaten);
    session.Run(statistics,
                [&statistics] { return statistics.Detail() == RecordStatistics::Outcome::Answered; });
    // An answered query is a success, whatever the exchange does after it.
    return Finish(o, session, statistics.Detail() == RecordStatistics::Outcome::Answered);
}

int VersionCommand(Program& /*program*/, const std::vector<std::string>& args) {
    PbxOptions o;
    if (!ParseOptions(args, false, o))
        return UsageError("version");
    Session session(o);
    VersionQuery query(session.Engine());
    session.Run(query, [&query] { return query.Answered(); });
    return Finish(o, session, query.Answered());
}

} // namespace kalvoran::cli
