#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/MessageBox.h"

namespace kalvoran::test {

// Records every message box and answers from a queue; with the queue empty it
// presses the first button (OK or Yes). Installed for its lifetime.
class ScriptedMessageBoxes final : public MessageBoxService {
public:
    struct Shown {
        std::string text; // Windows-1252
        std::string title;
        unsigned flags;
    };

    ScriptedMessageBoxes() { SetMessageBoxService(this); }
    ~ScriptedMessageBoxes() override { SetMessageBoxService(nullptr); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int button) { answers_.push_back(button); }
    const std::vector<Shown>& Boxes() const { return shown_; }

    int Show(const std::string& text, const std::string& title, unsigned flags) override {
        shown_.push_back({text, title, flags});
        if (!answers_.empty()) {
            const int a = answers_.front();
            answers_.pop_front();
            return a;
        }
        const unsigned type = flags & MB_TYPEMASK;
        return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : IDOK;
    }

private:
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

// Records every file dialog request; answers with queued paths, or cancels
// (a queued nullopt, or nothing queued). Installed for its lifetime.
class ScriptedFileDialogs final : public FileDialogService {
public:
    ScriptedFileDialogs() { SetFileDialogService(this); }
    ~ScriptedFileDialogs() override { SetFileDialogService(nullptr); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void Choose(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    void Cancel() { answers_.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

    bool Run(const FileDialogRequest& request, std::string* chosen) override {
        requests_.push_back(request);
        if (answers_.empty())
            return false;
        std::optional<std::string> a = answers_.front();
        answers_.pop_front();
        if (!a)
            return false;
        if (chosen)
            *chosen = *a;
        return true;
    }

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> requests_;
};

} // namespace kalvoran::test
