#pragma once

#include <functional>

class QWidget;

namespace kalvoran {

class Telefonbuch;

// The address books of mail programs and phones, and spreadsheets: the items
// both views of the phone book append to their "Datei" menu.
namespace telb_exchange {
constexpr int kVCardImport = 40392;
constexpr int kVCardExport = 40393;
constexpr int kCsvExport = 40394;
} // namespace telb_exchange

// Appends a vCard file to the phone book buch, asking for the file and
// reporting what was taken. When entries were appended, zeigen runs before the
// report: the placeholder entry may be gone, so the view must drop its
// references before the report's event loop paints it. What was taken reaches
// the phone book file with the next save, as every other change.
void TelbVCardImport(QWidget* owner, Telefonbuch& buch, const std::function<void()>& zeigen);

// Writes buch as a vCard (kVCardExport) or CSV
// (kCsvExport) file the user chooses.
void TelbExport(QWidget* owner, int befehl, const Telefonbuch& buch);

// What both views ask before a handset command (write, read, delete the
// telephone's phone book): that there is something to write, then whether
// to go on. False when the command stops there; other commands pass.
bool HandsetBefehlBestaetigt(int befehl, const Telefonbuch& buch);

// A read from the handset leaves the phone book's empty first entry in front
// of what it brought; the views drop it when there are others.
bool KopfOhneNummer(const Telefonbuch& b);

} // namespace kalvoran
