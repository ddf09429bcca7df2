/*
 * Reads a command's arguments by its option table, prints the same table as help and finds the ini
 * file. Problems travel through one string shared by the whole program: a recorder stores its text
 * only if none is pending and returns false, which the parsers hand straight up to the command.
 * PrintUsageProblem prints the text and empties it; until that or ClearUsageProblem happens, an
 * older problem hides any newer one. The text is kept in Windows-1252 and converted to UTF-8 only
 * when printed.
 */
#include "cli/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {
// A local static, created on first use; the reference lets the functions below both read and
// replace the text.
std::string& Problem() {
    static std::string problem;
    return problem;
}
} // namespace

bool UsageProblem(const std::string& text) {
    // The first problem wins: a caller further up may record a more general one without
    // overwriting the precise cause.
    if (Problem().empty())
        Problem() = text;
    return false;
}

bool UnknownOption(const std::string& option) {
    return UsageProblem("Unbekannte Option: " + Utf8ToCp1252(option));
}

bool MissingValue(const std::string& option) {
    return UsageProblem("Zur Option " + Utf8ToCp1252(option) + " fehlt der Wert.");
}

// Unlike its neighbours it does not convert: `what` must already be Windows-1252, whereas option
// names and words come from the command line as UTF-8.
bool MissingArgument(const std::string& what) {
    return UsageProblem("Es fehlt: " + what);
}

bool ExtraArgument(const std::string& word) {
    return UsageProblem("Zu viel: " + Utf8ToCp1252(word));
}

void PrintUsageProblem() {
    const std::string text = Problem().empty() ? std::string("Der Aufruf ist falsch.") : Problem();
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
    Problem().clear();
}

void ClearUsageProblem() {
    Problem().clear();
}

// Compares with the table's name for the option, so a value written as "-cX.ini" is found under
// "-c".
bool ParsedArgs::Has(std::string_view option) const {
    for (const auto& [name, value] : given)
        if (name == option)
            return true;
    return false;
}

// nullopt means not given; an empty string means a flag, or an option given an empty value.
std::optional<std::string> ParsedArgs::Last(std::string_view option) const {
    std::optional<std::string> last;
    for (const auto& [name, value] : given)
        if (name == option)
            last = value;
    return last;
}

std::vector<std::string> ParsedArgs::All(std::string_view option) const {
    std::vector<std::string> all;
    for (const auto& [name, value] : given)
        if (name == option)
            all.push_back(value);
    return all;
}

namespace {

// Asked only after both table searches have failed, so true means an unknown option, not a valid
// one.
bool LooksLikeOption(const std::string& a, OptionSyntax syntax) {
    switch (syntax) {
    case OptionSyntax::Dash:
        return !a.empty() && a[0] == '-';
    case OptionSyntax::DashAndMore:
        return a.size() > 1 && a[0] == '-';
    case OptionSyntax::DoubleDash:
        return a.starts_with("--");
    }
    return false;
}

const Option* Find(const OptionTable& table, const std::string& a) {
    // Rows of plain help text have a null name, which must not be compared with a string.
    for (const Option& o : table.options)
        if (o.name && a == o.name)
            return &o;
    return nullptr;
}

// "-cDATEI": the option's name and its value in one word.
const Option* FindAttached(const OptionTable& table, const std::string& a) {
    for (const Option& o : table.options) {
        const std::size_t n = o.name ? std::strlen(o.name) : 0;
        // The word must be longer than the name: "-c" alone is left to Find, which takes the next
        // word as value. For "-cA.ini", n is 2 and the value is "A.ini". If several rows fit, the
        // first in the table is taken.
        if (o.attached && a.size() > n && a.compare(0, n, o.name) == 0)
            return &o;
    }
    return nullptr;
}

} // namespace

// The order of the tests matters: exact name, attached value, unknown option, word. Results are
// appended to `parsed`, which is not cleared, and after a failure it still holds what was read
// before the problem.
bool ParseArgs(const std::vector<std::string>& args, const OptionTable& table, ParsedArgs& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const Option* o = Find(table, a)) {
            std::string value;
            if (o->argument) {
                // The bounds test comes first, as it guards args[i + 1]. The next argument is
                // taken as the value even if it starts with '-'.
                if (i + 1 >= args.size() || (o->emptyIsMissing && args[i + 1].empty()))
                    return o->missing ? UsageProblem(o->missing) : MissingValue(a);
                // Moves i past the value, so that the loop does not read it again as a word or
                // option.
                value = args[++i];
                if (o->check && !o->check(a, value))
                    return false;
            }
            parsed.given.emplace_back(o->name, std::move(value));
        } else if (const Option* attached = FindAttached(table, a)) {
            parsed.given.emplace_back(attached->name, a.substr(std::strlen(attached->name)));
        } else if (LooksLikeOption(a, table.syntax)) {
            return UnknownOption(a);
        } else if (table.maxWords && parsed.words.size() == *table.maxWords) {
            // With maxWords = 1 the second word stops the parsing; without maxWords the number of
            // words is left to the command.
            return ExtraArgument(a);
        } else {
            parsed.words.push_back(a);
        }
    }
    return true;
}

std::string OptionsHelp(const OptionTable& table) {
    const std::string indent(table.helpColumn, ' ');
    std::string text;
    for (const Option& o : table.options) {
        if (!o.help)
            continue;
        std::string help = o.help;
        if (!o.name) {
            // Prints each line of a text row with two blanks before it. min turns "no further
            // newline" into the end of the text: for "A\nB" start goes 0, 2, 4 and the loop ends.
            for (std::size_t start = 0; start < help.size();) {
                const std::size_t end = std::min(help.find('\n', start), help.size());
                text += "  " + help.substr(start, end - start) + "\n";
                start = end + 1;
            }
            continue;
        }
        std::string label = o.label ? o.label : o.name;
        // An option with argument DATEI and attached set reads "-c DATEI, -cDATEI".
        if (!o.label && o.argument) {
            label += std::string(" ") + o.argument;
            if (o.attached)
                label += std::string(", ") + o.name + o.argument;
        }
        std::string line = "  " + label;
        // Keeps at least two blanks before the description: with helpColumn 22, a label of up to
        // 18 characters fits after its two leading blanks. A longer one puts the description on
        // the next line.
        if (line.size() + 2 <= table.helpColumn)
            line.resize(table.helpColumn, ' ');
        else
            line += "\n" + indent;
        // Indents the continuation lines; p skips the newline and the blanks just inserted, so no
        // newline is found twice.
        for (std::size_t p = 0; (p = help.find('\n', p)) != std::string::npos; p += 1 + indent.size())
            help.insert(p + 1, indent);
        text += line + help + "\n";
    }
    return text;
}

// Keeps the order of the groups. If a name occurs twice, Find uses the earlier row, while the help
// prints each row that has a help text.
std::vector<Option> Join(std::initializer_list<std::vector<Option>> groups) {
    std::vector<Option> all;
    for (const auto& g : groups)
        all.insert(all.end(), g.begin(), g.end());
    return all;
}

// The row stores only the pointer, so `help` must live as long as the table.
Option IniOption(const char* help) {
    return {.name = "-c",
            .argument = "DATEI",
            .help = help,
            .attached = true,
            .missing = "Zur Option -c fehlt der Name der Einstellungsdatei."};
}

std::optional<int> ParseSeconds(const std::string& text) {
    // Six digits at most keep stoi within int, and also the callers' conversion to milliseconds:
    // 999999 * 1000 is still below 2147483647.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int seconds = std::stoi(text);
    if (seconds < 1)
        return std::nullopt;
    return seconds;
}

// Fits ValueCheck. Commands dereference ParseSeconds of the --timeout value without testing it, so
// that option's row needs a check like this one.
bool CheckSeconds(const std::string& option, const std::string& value) {
    return ParseSeconds(value) ||
           UsageProblem(option + " braucht eine ganze Zahl von Sekunden ab 1: " + Utf8ToCp1252(value));
}

namespace {
// Shared by the two functions below, so that both judge the same path. Either kind of slash counts
// as a directory: "Test.ini" goes through IniPath, "sub/Test.ini" stays as it is.
std::string ResolveIni(const std::string& name) {
    const std::string fromName = FromNativePath(name);
    const bool hasDirectory = fromName.find_first_of("\\/") != std::string::npos;
    return hasDirectory ? fromName : IniPath(fromName);
}
} // namespace

// True is the bad case here, the reverse of the recorders, so callers negate the result. A path
// that cannot be examined counts as missing.
bool IniNamedAndMissing(const std::string& name, bool named) {
    if (!named)
        return false;
    const std::string path = ResolveIni(name);
    std::error_code ec;
    if (std::filesystem::exists(NativePath(path), ec))
        return false;
    UsageProblem("Die Einstellungsdatei " + PathText(path) + " gibt es nicht.");
    return true;
}

std::string IniPathFor(const std::string& name, bool named) {
    const std::string path = ResolveIni(name);
    std::error_code ec;
    // Only a warning: the path is returned even when nothing is there, and no usage problem is
    // recorded.
    if (named && !std::filesystem::exists(NativePath(path), ec))
        std::fprintf(stderr,
                     "Warnung: Die Einstellungsdatei %s gibt es nicht; es gelten die Voreinstellungen.\n",
                     Cp1252ToUtf8(PathText(path)).c_str());
    return path;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace kalvoran::cli
