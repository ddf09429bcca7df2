/*
 * Holds an ini file as its plain text lines and interprets them anew on each access, so comments,
 * blank lines and unknown text survive loading and saving. Load hands the bytes to Parse, which
 * only splits them. Look-ups find the section header first, then search the lines up to the next
 * header for the key. Set and the delete methods edit the lines in memory, and nothing reaches the
 * disk until Save. Line indexes from the find methods hold only until the next insertion or
 * removal.
 */
#include "settings/ProfileFile.h"

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Win1252.h"

namespace kalvoran {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The name of a section header line, or nullopt when the line is none.
std::optional<std::string_view> HeaderName(std::string_view line) {
    // The closing bracket is optional and text behind it is ignored: "[ Com ] x" and "[Com" both
    // give "Com". "[]" gives an empty name, which still counts as a header and ends the section
    // before it.
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    return TrimBlanks(line);
}

// Both views point into the line that was parsed, so an Entry must not outlive that line or a
// change to it.
struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
    const std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The first "=" separates, so "a=b=c" has the key "a" and the value "b=c".
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = TrimBlanks(t.substr(0, eq));
    if (key.empty())
        return std::nullopt;
    std::string_view value = TrimBlanks(t.substr(eq + 1));
    // Blanks were trimmed before this, so those inside the quotes stay part of the value. The
    // length check keeps a lone quote character from being taken as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Entry{key, value};
}

// Replaces character for character, so CR LF turns into two blanks and the length stays the same.
std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

} // namespace

std::uint32_t ParseProfileNumber(std::string_view text, std::uint32_t def) {
    text = TrimBlanks(text);
    if (text.empty())
        return def;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Unsigned arithmetic makes the overflow well defined: "4294967297" gives 1, and "-1"
        // gives 0xFFFFFFFF through the negation below.
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return negative ? 0u - value : value;
}

ProfileFile ProfileFile::Parse(std::string_view bytes) {
    ProfileFile p;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        p.lines_.push_back({std::string(bytes.substr(pos, end - pos))});
        // CR LF counts as one line end; a lone CR or LF ends a line too. For "a\r\nb" the first
        // line ends at 1, the LF moves end to 2, and the next line starts at 3.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
    return p;
}

bool ProfileFile::Load(const std::string& path) {
    // Earlier lines are replaced even if reading fails, so no old content remains.
    const auto bytes = ReadWholeFileBytes(NativePath(path));
    *this = Parse(bytes ? std::string_view(*bytes) : std::string_view());
    return bytes.has_value();
}

std::string ProfileFile::Serialize() const {
    std::string out;
    // The last line gets a line end as well, even if the file it was read from had none.
    for (const auto& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

bool ProfileFile::Save(const std::string& path) const {
    return WriteFileAtomic(NativePath(path), Serialize());
}

// Lines ahead of the first header belong to no section: they are kept, but no look-up reaches
// them.
std::optional<std::size_t> ProfileFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = HeaderName(lines_[i].text);
        if (name && EqualsNoCase1252(*name, TrimBlanks(section)))
            return i;
    }
    return std::nullopt;
}

// Gives the index one past the section's last line, which is the next header or the end of the
// file. The search starts behind the header, as it would otherwise stop on it at once.
std::size_t ProfileFile::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i].text))
        ++i;
    return i;
}

std::optional<std::size_t> ProfileFile::FindKey(std::size_t header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto e = EntryOf(lines_[i].text);
        if (e && EqualsNoCase1252(e->key, TrimBlanks(key)))
            return i;
    }
    return std::nullopt;
}

bool ProfileFile::HasSection(std::string_view section) const {
    return FindSection(section).has_value();
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const auto at = FindKey(*header, key);
    if (!at)
        return std::nullopt;
    // EntryOf cannot be empty here, because FindKey returns only lines that parsed as an entry.
    return std::string(EntryOf(lines_[*at].text)->value);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view def,
                                   std::size_t maxChars) const {
    // The default stands in for a missing key only: "key=" gives an empty string. The cut below
    // applies to the default too.
    std::string s = Get(section, key).value_or(std::string(def));
    if (s.size() > maxChars)
        s.resize(maxChars);
    return s;
}

std::uint32_t ProfileFile::GetInt(std::string_view section, std::string_view key, std::uint32_t def) const {
    const auto v = Get(section, key);
    return v ? ParseProfileNumber(*v, def) : def;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto header = FindSection(section);
    if (!header)
        return names;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        const auto e = EntryOf(lines_[i].text);
        if (!e)
            continue;
        // Compares without case against the names already collected, so a repeated key keeps the
        // spelling of its first line.
        bool seen = false;
        for (const auto& n : names)
            seen = seen || EqualsNoCase1252(n, e->key);
        if (!seen)
            names.emplace_back(e->key);
    }
    return names;
}

// An existing key is rewritten where it stands, a new one is added to its section, and a missing
// section is appended together with the key.
void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string k = OneLine(TrimBlanks(key));
    const std::string v = OneLine(value);
    const auto header = FindSection(section);
    if (!header) {
        lines_.push_back({"[" + OneLine(TrimBlanks(section)) + "]"});
        lines_.push_back({k + "=" + v});
        return;
    }
    if (const auto at = FindKey(*header, k)) {
        // Keep the key's spelling as the file has it.
        const std::string existing(EntryOf(lines_[*at].text)->key);
        // The line is built anew, so blanks around "=" and old quotes disappear: setting 3 turns
        // `Port = "2"` into `Port=3`.
        lines_[*at].text = existing + "=" + v;
        return;
    }
    // Behind the last non-blank line of the section.
    std::size_t insertAt = *header + 1;
    // Blank lines before the next header stay behind the new key. With the header at 0, an entry
    // at 1, a blank line at 2 and the next header at 3, the key is inserted at 2; an empty section
    // gets it right below its header.
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (!TrimBlanks(lines_[i].text).empty())
            insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{k + "=" + v});
}

void ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    const auto header = FindSection(section);
    if (!header)
        return;
    // Removes the first matching line only; a missing section or key leaves the lines unchanged.
    if (const auto at = FindKey(*header, key))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
}

void ProfileFile::DeleteSection(std::string_view section) {
    // Searches again after each removal, because erasing shifts the lines. Each pass takes out at
    // least the header, so the loop ends.
    while (const auto header = FindSection(section)) {
        std::size_t end = SectionEnd(*header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

} // namespace kalvoran
