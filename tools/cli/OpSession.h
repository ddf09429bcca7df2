#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/OperationDriver.h"
#include "cli/Options.h"
#include "pbx/ops/Operation.h"
#include "platform/ExchangeConnection.h"
#include "platform/PbxLinks.h"
#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"

// What the commands of the configuration, speed-dial and handset operations
// share: their options and one operation on the exchange.
namespace kalvoran::cli::opsession {

// These operations take seconds; after the first reply the exchange's
// silence arms no time-out, so this bounds what a window's user would end.
inline constexpr int kOperationLimitMs = 3 * 60 * 1000;
// As long as the other commands wait for the exchange to accept by default.
inline constexpr int kAcceptMs = 120 * 1000;

struct Options {
    std::vector<std::string> words; // subcommand and the like
    std::string ini = "Kalvoran.ini";
    std::string device, tln, telb, out;
    bool write = false;
    bool iniNamed = false;
    // --timeout: how long the exchange may refuse the connection; for the
    // handset, which accepts nothing, how long the whole transfer may take.
    int seconds = 0;
};

// The subcommand and the like in `words`, the options of the configuration
// commands' table.
inline bool Parse(const std::vector<std::string>& args, Options& o) {
    ParsedArgs parsed;
    if (!ParseArgs(args, ConfigurationOptionTable(), parsed))
        return false;
    o.words = parsed.words;
    if (const auto ini = parsed.Last("-c")) {
        o.ini = *ini;
        o.iniNamed = true;
    }
    o.device = parsed.Last("--device").value_or("");
    o.tln = parsed.Last("--tln").value_or("");
    o.telb = parsed.Last("--telb").value_or("");
    o.out = parsed.Last("--out").value_or("");
    if (const auto seconds = parsed.Last("--timeout"))
        o.seconds = *ParseSeconds(*seconds);
    o.write = parsed.Has("--write");
    return !IniNamedAndMissing(o.ini, o.iniNamed);
}

// The subcommand of `words`: exactly one of `known`; otherwise the problem
// is recorded.
inline bool OneSubcommand(const std::vector<std::string>& words, std::initializer_list<const char*> known,
                          const char* names) {
    if (words.empty())
        return MissingArgument(names);
    for (const char* k : known)
        if (words[0] == k)
            return words.size() == 1 || ExtraArgument(words[1]);
    return UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(words[0]) + " (erwartet: " + names + ")");
}

inline void Print(const std::string& cp1252) {
    std::printf("%s\n", Cp1252ToUtf8(cp1252).c_str());
}
inline void Error(const std::string& cp1252) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(cp1252).c_str());
}

inline Grundeinst& LoadSettings(const Options& o) {
    Settings() = LoadGrundeinst(IniPathFor(o.ini, o.iniNamed));
    return Settings();
}

inline platform::ComLookup Lookup(const Options& o) {
    if (!o.device.empty()) {
        const std::string device = o.device;
        return [device](const std::string&) { return device; };
    }
    return platform::ComSectionOf(Settings().IniPath);
}

inline bool WriteOut(const std::string& nativePath, const std::string& bytes) {
    std::string error;
    if (WriteFileAtomic(nativePath, bytes, &error))
        return true;
    Error("Die Datei " + FromNativePath(nativePath) + " konnte nicht geschrieben werden: " + error);
    return false;
}

// One operation on the exchange with the settings of the ini file.
class Session {
public:
    explicit Session(const Options& o)
        : acceptMs_(o.seconds > 0 ? o.seconds * 1000 : kAcceptMs), settings_(LoadSettings(o)),
          connection_(loop_, settings_, display_, Lookup(o)), driver_(loop_, connection_.Engine()) {}

    ConnectionEngine& Engine() { return connection_.Engine(); }

    // Runs the operation and prints the dialog's last lines (status: on
    // stderr, so that stdout holds only the command's data); false when the
    // link could not start, the exchange fell silent or the connection broke.
    bool Run(Operation& operation) {
        driver_.Run(operation, kOperationLimitMs, acceptMs_);
        if (operation.Result() == OperationResult::LinkFailed) {
            Error("Die Schnittstelle zur TK-Anlage konnte nicht ge\xF6"
                  "ffnet werden (" +
                  NativePath(connection_.Links().SerialPortDevice().Path()) + ").");
            return false;
        }
        for (const std::string* line : {&driver_.Line1(), &driver_.Line2()})
            if (!line->empty())
                Error(*line);
        if (driver_.NotAccepted())
            Error("Die TK-Anlage hat die Verbindung in " + std::to_string(acceptMs_ / 1000) +
                  " Sekunden nicht angenommen; die Operation wurde abgebrochen.");
        else if (driver_.OutOfTime())
            Error("Die Operation wurde nach 3 Minuten abgebrochen: die TK-Anlage antwortet nicht mehr.");
        return operation.Result() == OperationResult::Completed;
    }

private:
    int acceptMs_;
    Grundeinst& settings_;
    platform::PollLoop loop_;
    NoLinkDisplay display_;
    platform::ExchangeConnection connection_;
    OperationDriver driver_;
};

inline bool Exists(const std::string& nativePath) {
    struct stat st {};
    return ::stat(nativePath.c_str(), &st) == 0;
}

} // namespace kalvoran::cli::opsession
