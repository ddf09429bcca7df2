#pragma once

#include <string>

namespace kalvoran {

// Flags and results with the values of the Win32 message box, so the callers
// read as the program always did.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// The second button is the default (Return presses it), e.g. "Nein".
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows one message box and returns the button pressed. Texts are
// Windows-1252. The application installs a Qt implementation, tests a scripted
// one (tests/support/ScriptedDialogs.h).
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const std::string& text, const std::string& title, unsigned flags) = 0;
};

// Installs the service (nullptr restores the default). The default, used by
// the command-line tool and before the window exists, writes the box to
// stderr and answers with the button that changes nothing: OK for MB_OK,
// otherwise No or Cancel.
void SetMessageBoxService(MessageBoxService* service);
MessageBoxService& CurrentMessageBoxService();

// The answer the default service gives for flags.
int CautiousAnswer(unsigned flags);

// Shows text and title as they are (flags gain MB_TASKMODAL).
int ShowMessageBox(const std::string& text, const std::string& title, unsigned flags);

// Text (at most 239 characters) and title (at most 39) from the string table.
int MsgBoxId(int textId, int titleId, unsigned flags);

// Text id holds a printf format (at most 119 characters); the formatted text
// is cut at 239 characters.
int MsgBoxFmt(int textId, int titleId, unsigned flags, ...);

// "Möchten Sie die Änderungen in <name >speichern" (Yes/No, title "Info")
// with the file's name and extension, or "Unbenannt" for an empty name.
int AskSaveChanges(const std::string& fileName);

// False when no file of that name exists; true when it exists and ask is not
// 1; false when ask and force are both 1; otherwise asks whether to replace it
// and returns false for Yes. Callers read false as permission to write.
bool FileExists(const std::string& path, int ask, int force);

} // namespace kalvoran
