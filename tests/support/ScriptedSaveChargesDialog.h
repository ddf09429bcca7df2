#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "data/SaveChargesDialog.h"

namespace kalvoran::test {

// Records every charge save dialog request and answers with queued choices
// (a queued nullopt or nothing queued cancels). Installed for its lifetime.
class ScriptedSaveChargesDialog final : public SaveChargesDialogService {
public:
    ScriptedSaveChargesDialog() { SetSaveChargesDialogService(this); }
    ~ScriptedSaveChargesDialog() override { SetSaveChargesDialogService(nullptr); }
    ScriptedSaveChargesDialog(const ScriptedSaveChargesDialog&) = delete;
    ScriptedSaveChargesDialog& operator=(const ScriptedSaveChargesDialog&) = delete;

    void Choose(std::optional<SaveChargesWahl> wahl) { answers_.push_back(std::move(wahl)); }
    const std::vector<SaveChargesAnfrage>& Requests() const { return requests_; }

    bool Run(const SaveChargesAnfrage& anfrage, SaveChargesWahl* wahl) override {
        requests_.push_back(anfrage);
        if (answers_.empty())
            return false;
        std::optional<SaveChargesWahl> a = answers_.front();
        answers_.pop_front();
        if (!a)
            return false;
        *wahl = *a;
        return true;
    }

private:
    std::deque<std::optional<SaveChargesWahl>> answers_;
    std::vector<SaveChargesAnfrage> requests_;
};

} // namespace kalvoran::test
