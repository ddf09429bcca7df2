#include "base/MessageBox.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "base/NativePath.h"
#include "base/StringTable.h"
#include "base/Win1252.h"

namespace kalvoran {
namespace {

constexpr std::size_t kTextMax = 239;
constexpr std::size_t kTitleMax = 39;

class StderrMessageBox final : public MessageBoxService {
public:
    int Show(const std::string& text, const std::string& title, unsigned flags) override {
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
        return CautiousAnswer(flags);
    }
};

// How this process asks its user is one fact of the process (the window's
// dialogs, or the terminal), reached wherever a rule asks: installed once by
// the program's main, by tests through their fixture.
StderrMessageBox g_default;
MessageBoxService* g_service = nullptr;

} // namespace

int CautiousAnswer(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

void SetMessageBoxService(MessageBoxService* service) {
    g_service = service;
}

MessageBoxService& CurrentMessageBoxService() {
    return g_service ? *g_service : g_default;
}

int ShowMessageBox(const std::string& text, const std::string& title, unsigned flags) {
    return CurrentMessageBoxService().Show(text, title, flags | MB_TASKMODAL);
}

int MsgBoxId(int textId, int titleId, unsigned flags) {
    return ShowMessageBox(LoadStr(textId, kTextMax), LoadStr(titleId, kTitleMax), flags);
}

int MsgBoxFmt(int textId, int titleId, unsigned flags, ...) {
    std::va_list args;
    va_start(args, flags);
    std::string text = FormatIdV(textId, args);
    va_end(args);
    if (text.size() > kTextMax)
        text.resize(kTextMax);
    return ShowMessageBox(text, LoadStr(titleId, kTitleMax), flags);
}

int AskSaveChanges(const std::string& fileName) {
    const std::string name = fileName.empty() ? std::string("Unbenannt") : FileNamePart(fileName);
    return MsgBoxFmt(40019, 40081, MB_YESNO | MB_ICONQUESTION, name.c_str());
}

bool FileExists(const std::string& path, int ask, int force) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(NativePath(path), ec))
        return false;
    if (ask != 1)
        return true;
    if (force == 1)
        return false;
    return MsgBoxFmt(40018, 40081, MB_YESNO | MB_ICONINFORMATION, path.c_str()) != IDYES;
}

} // namespace kalvoran
