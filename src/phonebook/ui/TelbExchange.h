#pragma once

#include <functional>

class QWidget;

namespace kalvoran {

struct Registry;
class Telefonbuch;

// Appends a vCard file to the phone book buch, asking for the file and
// reporting what was taken. When entries were appended, zeigen runs before the
// report: the placeholder entry may be gone, so the view must drop its
// references before the report's event loop paints it. What was taken reaches
// the phone book file with the next save, as every other change.
void TelbVCardImport(QWidget* owner, Telefonbuch& buch, const std::function<void()>& zeigen);

// Writes buch as a vCard (telb_command::kVCardExport) or CSV
// (telb_command::kCsvExport) file the user chooses.
void TelbExport(QWidget* owner, int command, const Telefonbuch& buch);

// "&Kal98" of "Exportieren": buch in the format of the older program, into a
// file the user chooses.
void TelbKal98Export(QWidget* owner, const Telefonbuch& buch);

// The handler another subsystem registered for a command of the views
// (the registry's telbCommands); empty when there is none.
std::function<int(QWidget* owner)> RegisteredTelbCommand(const Registry& e, int command);

// What both views ask before a handset command (write, read, delete the
// telephone's phone book): that there is something to write, then whether
// to go on. False when the command stops there; other commands pass.
bool HandsetCommandConfirmed(int command, const Telefonbuch& buch);

// A read from the handset leaves the phone book's empty first entry in front
// of what it brought; the views drop it when there are others.
bool HeadWithoutNumber(const Telefonbuch& b);

} // namespace kalvoran
