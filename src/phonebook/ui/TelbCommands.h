#pragma once

namespace kalvoran::telb_command {

// The commands of the phone book's two views (the numbers of the resource
// menu; the status-bar help text of each is the string with the same id).
// Those whose work belongs to other subsystems are the keys under which the
// registry's telbCommands hold them.
inline constexpr int kNew = 3167;
inline constexpr int kEdit = 3033;
inline constexpr int kFirst = 40218;
inline constexpr int kPrevious = 40219;
inline constexpr int kNext = 40220;
inline constexpr int kLast = 40221;
inline constexpr int kOpen = 40222;
inline constexpr int kSave = 40223;
inline constexpr int kDelete = 40225;
inline constexpr int kHelp = 40226;
inline constexpr int kClose = 40227;
inline constexpr int kSearch = 40235;
inline constexpr int kDatabaseImport = 40250;
inline constexpr int kDatabaseExport = 40251;
inline constexpr int kColumns = 40252;
inline constexpr int kListView = 40253;
inline constexpr int kNotebookView = 40254;
inline constexpr int kKal98Export = 40255;
inline constexpr int kSpeedDialRead = 40257;
inline constexpr int kSpeedDialWrite = 40258;
inline constexpr int kT9Write = 40266;
inline constexpr int kT9Read = 40267;
inline constexpr int kT9Delete = 40268;
// Not of the original menus: the address books of mail programs and phones,
// spreadsheets, and the list's rows for a spreadsheet or a mail (Ctrl+C).
inline constexpr int kVCardImport = 40392;
inline constexpr int kVCardExport = 40393;
inline constexpr int kCsvExport = 40394;
inline constexpr int kCopy = 40466;

} // namespace kalvoran::telb_command
