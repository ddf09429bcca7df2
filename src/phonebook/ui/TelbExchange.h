#pragma once

#include <functional>

class QWidget;

namespace kalvoran {

// The address books of mail programs and phones, and spreadsheets: the items
// both views of the phone book append to their "Datei" menu.
namespace telb_exchange {
constexpr int kVCardImport = 40392;
constexpr int kVCardExport = 40393;
constexpr int kCsvExport = 40394;
} // namespace telb_exchange

// Appends a vCard file to the global phone book, asking for the file and
// reporting what was taken. When entries were appended, zeigen runs before the
// report: the placeholder entry may be gone, so the view must drop its
// references before the report's event loop paints it. What was taken reaches
// the phone book file with the next save, as every other change.
void TelbVCardImport(QWidget* owner, const std::function<void()>& zeigen);

// Writes the global phone book as a vCard (kVCardExport) or CSV
// (kCsvExport) file the user chooses.
void TelbExport(QWidget* owner, int befehl);

} // namespace kalvoran
