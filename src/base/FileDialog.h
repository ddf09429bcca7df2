#pragma once

#include <string>
#include <vector>

namespace kalvoran {

// One entry of a file dialog's type list: "Telefonbuch Files (*.TLB)", "*.TLB".
struct FileFilter {
    std::string description;
    std::string pattern;
};

// What the program asks of the system's open or save dialog. Texts and paths
// are Windows-1252.
struct FileDialogRequest {
    void* owner = nullptr; // the owning widget, or none
    std::string title;
    bool save = false;
    std::string fileName;            // initial name (may be empty)
    std::vector<FileFilter> filters; // the first is selected
    std::string defaultExtension;    // without the dot; empty for none
    std::string initialDirectory;
    bool mustExist = true; // an open dialog that accepts only existing files
};

// Runs a file dialog. Returns true and the chosen path in *chosen when the
// user confirmed. The application installs a Qt implementation, tests a
// scripted one.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual bool Run(const FileDialogRequest& request, std::string* chosen) = 0;
};

// Installs the service (nullptr restores the default, which always cancels).
void SetFileDialogService(FileDialogService* service);
FileDialogService& CurrentFileDialogService();

// Where FileDialog starts. The settings layer points it at WorkPath (base
// sits below the settings and cannot read them); none set starts nowhere.
using StartDirectory = std::string (*)();
void SetFileDialogStartDirectory(StartDirectory source);

// The open or save dialog titled by string titleId (at most 79 characters),
// starting in WorkPath. fileName is the initial name and receives the chosen
// path (at most 255 characters); the result is true when the user confirmed.
bool FileDialog(void* owner, int titleId, bool save, std::string& fileName,
                const std::vector<FileFilter>& filters, const std::string& defaultExtension);

// Name part (name and extension) of the path chosen by the last confirmed
// FileDialog.
const std::string& FileDialogNamePart();

// The filters the program's dialogs use.
namespace filters {
std::vector<FileFilter> PhoneBook();    // *.TLB, *.TXT, *.*
std::vector<FileFilter> AreaCodes();    // *.DAT
std::vector<FileFilter> Calls();        // *.ANR
std::vector<FileFilter> Charges();      // *.Gds
std::vector<FileFilter> Projects();     // *.Prj
std::vector<FileFilter> Participants(); // *.Tln
} // namespace filters

} // namespace kalvoran
