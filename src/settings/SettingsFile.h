#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Grundeinst.h"

namespace kalvoran {

// Reading and writing the settings object to its ini file.

// The ini file name selected by the command line (everything behind the
// program name): when it begins, after any blanks, with "-c" or "/c", the rest
// of the line exactly as it stands (a blank after the option becomes part of
// the name); otherwise "Kalvoran.ini".
std::string IniFileNameFromCommandLine(std::string_view arguments);

// The same for the words of argv behind the program name, joined by blanks.
std::string IniFileNameFromArguments(const std::vector<std::string>& arguments);

// The ini directory + name (at most 255 characters).
std::string IniPath(std::string_view fileName);

// The system's currency symbol (Windows-1252), which replaces the stored one
// at every load; start-up sets it from the platform layer. Empty = none.
void SetSystemCurrency(std::string symbol);

// Fills every field as the program does at start-up. Never fails: what the
// file does not hold takes its default.
Grundeinst LoadGrundeinst(const std::string& iniPath);

// Writes every stored field and the provider section in one atomic write of
// settings.IniPath. False when the write failed (the program ignores it).
bool SaveGrundeinst(const Grundeinst& settings);

// Re-reads the provider table from settings.IniPath.
void LoadProviders(Grundeinst& settings);

// Replaces the provider section of settings.IniPath by the used entries.
bool SaveProviders(const Grundeinst& settings);

// One stored value as SaveGrundeinst writes it, in its order.
struct StoredValue {
    std::string section;
    std::string key;
    std::string value;
};
std::vector<StoredValue> StoredValues(const Grundeinst& settings);

// A window's outer rectangle in screen pixels.
struct WindowRect {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The stored rectangle moved (and, where it is larger, cut) so that it lies
// whole inside the screen's free area: a placement stored on a larger or a
// second screen, or by a window dragged over an edge, must not open where
// the user cannot reach it.
WindowRect FitOntoScreen(const WindowRect& window, const WindowRect& screen);

// Writes "width,height,left,top" under key of section "Init" at once.
bool SaveWindowPlacement(const std::string& iniPath, const std::string& key, const WindowRect& rect);

// The stored rectangle (missing key: all 0). A width of 0 means: leave the
// window where it is.
WindowRect RestoreWindowPlacement(const std::string& iniPath, const std::string& key);

// Names of the phone book's database table and columns (section
// "TelbImpExpNames", read only).
struct TelbImpExpNames {
    static constexpr std::size_t kCount = 13;
    static constexpr std::size_t kMax = 23;
    // TabellenName, Bezeichnung, Firma, Abteilung, Name, Vorname, Strasse,
    // Plz, Ort, Telefonnummer, Faxnummer, Kwz, Kommentar.
    std::array<std::string, kCount> names;
    const std::string& TabellenName() const { return names[0]; }
};
TelbImpExpNames ReadTelbImpExpNames(const std::string& iniPath);

} // namespace kalvoran
