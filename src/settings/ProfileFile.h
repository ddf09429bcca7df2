#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvoran {

// An ini file with the semantics of the Windows profile functions the
// program was written against, so a file written by the Windows program reads
// the same:
// - "[Section]" lines, then "key=value" lines; section and key names compare
//   without case; blanks around names and values are dropped and one pair of
//   quotes around a value is removed.
// - The first section of a name counts, and in it the first line of a key.
// - Lines starting with ";" and lines without "=" are kept but never read.
// - An update changes one key in place, a new key goes behind the last entry
//   of its section, a new section to the end of the file.
// - Text is Windows-1252; lines end in CR LF when written, CR LF or LF are
//   accepted when read.
class ProfileFile {
public:
    ProfileFile() = default;

    // Reads path (Windows-1252 text, "\" accepted). A missing or unreadable
    // file gives an empty profile; the result says whether it was read.
    bool Load(const std::string& path);
    static ProfileFile Parse(std::string_view bytes);

    // Writes the whole file atomically; false when that failed.
    bool Save(const std::string& path) const;
    std::string Serialize() const;

    // The value, or nullopt when the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // GetPrivateProfileString: the value or the default, cut to maxChars.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t maxChars) const;

    // GetPrivateProfileInt: a missing key or empty value gives def; otherwise
    // an optional sign and the decimal digits that follow (none: 0), wrapping
    // modulo 2^32.
    std::uint32_t GetInt(std::string_view section, std::string_view key, std::uint32_t def) const;

    // The key names of a section in file order (the first section of that
    // name), each once.
    std::vector<std::string> KeyNames(std::string_view section) const;

    bool HasSection(std::string_view section) const;

    // Line breaks inside a value are written as blanks: a value never splits
    // the file's lines.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    void DeleteSection(std::string_view section);

private:
    struct Line {
        std::string text; // as in the file, without the line end
    };
    std::vector<Line> lines_;

    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;
};

// Converts a value read from a profile file the way the 32-bit reads of the
// settings do: empty gives def, otherwise optional sign and decimal digits.
std::uint32_t ParseProfileNumber(std::string_view text, std::uint32_t def);

} // namespace kalvoran
