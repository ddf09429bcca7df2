#pragma once

#include "base/FileDialog.h"
#include "base/MessageBox.h"

namespace kalvoran {

// Message boxes through QMessageBox with German buttons, without an owner,
// application-modal.
class QtMessageBoxService final : public MessageBoxService {
public:
    int Show(const std::string& text, const std::string& title, unsigned flags) override;
};

// The open and save dialogs through QFileDialog. The request's owner, when
// set, is a QWidget.
class QtFileDialogService final : public FileDialogService {
public:
    bool Run(const FileDialogRequest& request, std::string* chosen) override;
};

// Installs both for the rest of the run.
void InstallQtDialogServices();

} // namespace kalvoran
