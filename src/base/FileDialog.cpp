/*
 * Asks the user for a file through one replaceable service and returns the answer in the caller's
 * string. FileDialog gathers title, filters and start directory into a request, runs the current
 * service and, on confirmation, stores the path and its name part. The service, the start
 * directory and the name part are shared by the whole process.
 */
#include "base/FileDialog.h"

#include "base/NativePath.h"
#include "base/StringTable.h"

namespace kalvoran {
namespace {

constexpr std::size_t kTitleMax = 79;
constexpr std::size_t kPathMax = 255;

class CancellingFileDialog final : public FileDialogService {
public:
    bool Run(const FileDialogRequest&, std::string*) override { return false; }
};

// As with the message boxes: one way per process to ask for a file,
// installed by the program's main.
CancellingFileDialog g_default;
// Not owned: an installed service must outlive its use here. Null selects g_default, which reports
// every request as cancelled.
FileDialogService* g_service = nullptr;
std::string g_namePart;
// A plain pointer: constant-initialised, so the settings may set it while
// the program's statics are still being built.
StartDirectory g_startDirectory = nullptr;

} // namespace

void SetFileDialogService(FileDialogService* service) {
    g_service = service;
}

void SetFileDialogStartDirectory(StartDirectory source) {
    g_startDirectory = source;
}

FileDialogService& CurrentFileDialogService() {
    return g_service ? *g_service : g_default;
}

bool FileDialog(void* owner, int titleId, bool save, std::string& fileName,
                const std::vector<FileFilter>& filters, const std::string& defaultExtension) {
    FileDialogRequest request;
    request.owner = owner;
    request.title = LoadStr(titleId, kTitleMax);
    request.save = save;
    request.fileName = fileName;
    request.filters = filters;
    request.defaultExtension = defaultExtension;
    // Asked at each call instead of being stored, so a changed directory counts from the next
    // dialog on.
    request.initialDirectory = g_startDirectory ? g_startDirectory() : std::string();
    std::string chosen;
    // A cancel leaves both fileName and the name part of the last confirmed dialog as they were.
    if (!CurrentFileDialogService().Run(request, &chosen))
        return false;
    // Cut before both results are set, so they agree: from 300 bytes the first 255 remain, and the
    // name part comes from those.
    if (chosen.size() > kPathMax)
        chosen.resize(kPathMax);
    fileName = chosen;
    g_namePart = FileNamePart(chosen);
    return true;
}

const std::string& FileDialogNamePart() {
    return g_namePart;
}

namespace filters {

std::vector<FileFilter> PhoneBook() {
    return {
        {"Telefonbuch Files (*.TLB)", "*.TLB"}, {"Text Files (*.TXT)", "*.TXT"}, {"All Files (*.*)", "*.*"}};
}
std::vector<FileFilter> AreaCodes() {
    return {{"AVON Files (*.DAT)", "*.DAT"}};
}
std::vector<FileFilter> Calls() {
    return {{"Anruflisten Files (*.ANR)", "*.ANR"}};
}
std::vector<FileFilter> Charges() {
    return {{"Geb\xFChren Files (*.GDS)", "*.Gds"}};
}
std::vector<FileFilter> Projects() {
    return {{"Projekt Files (*.PRJ)", "*.Prj"}};
}
std::vector<FileFilter> Participants() {
    return {{"Interne Teilnehmer Files (*.TLN)", "*.Tln"}};
}

} // namespace filters

} // namespace kalvoran
