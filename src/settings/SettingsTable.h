#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/Grundeinst.h"

namespace kalvoran {

// Every value of the ini file: its section, key, default and the limits
// applied when it is read. Loading, saving and a fresh Grundeinst all read
// this one table, so a key or default is written in one place only.
enum class SettingKind {
    Text,     // a string, cut to maxChars when read
    Number,   // unsigned decimal, cut to the field's width when read
    Signed32, // read as a 32-bit value of up to maxChars characters, written as signed decimal
    Columns,  // "%d,%d,..." of a column list, at most maxChars characters read
};

// A column list entry that loading corrects: outside 0..max it becomes max.
struct ColumnBound {
    int index = -1;
    int max = 0;
};

using SettingText = std::string& (*)(Grundeinst&);
using SettingColumns = std::span<int> (*)(Grundeinst&);
using SettingField =
    std::variant<std::uint8_t Grundeinst::*, std::uint16_t Grundeinst::*, std::uint32_t Grundeinst::*,
                 std::string Grundeinst::*, SettingText, SettingColumns>;

struct SettingEntry {
    const char* section;
    const char* key;
    SettingKind kind;
    SettingField field;
    const char* def;                  // the default as the file would hold it
    std::size_t maxChars = 0;         // characters read from the file (Text, Signed32, Columns)
    bool inProgramDirectory = false;  // the default names a place in the program directory
    std::uint32_t mask = 0xFFFFFFFFu; // bits of a Number that are kept
    ColumnBound bounds[2] = {};
    // A Number outside [min, max] loads as the default.
    std::uint32_t min = 0;
    std::uint32_t max = 0xFFFFFFFFu;
};

// The stored values in the order the file is written.
std::span<const SettingEntry> SettingsTable();

// Gives every stored field its default; defaults in the program directory
// are left empty unless programDirectory is set (they are applied by loading).
void ApplySettingDefaults(Grundeinst& settings, bool programDirectory);

// Reads numbers the way sscanf("%d,%d,...") does: numbers separated by single
// commas, stopping at the first that cannot be read. Returns how many were
// read; the entries behind them are left as they are.
std::size_t ReadNumberList(std::string_view text, int* values, std::size_t count);

} // namespace kalvoran
