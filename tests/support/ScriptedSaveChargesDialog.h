/*
 * Choose fills a queue from which Run takes one answer per call, first in, first out, so a test
 * queues its answers in the order in which the dialogs will be requested.
 */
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
    // The destructor passes null instead of an earlier service, so the lifetimes of two instances
    // must not overlap.
    ScriptedSaveChargesDialog() { SetSaveChargesDialogService(this); }
    ~ScriptedSaveChargesDialog() override { SetSaveChargesDialogService(nullptr); }
    ScriptedSaveChargesDialog(const ScriptedSaveChargesDialog&) = delete;
    ScriptedSaveChargesDialog& operator=(const ScriptedSaveChargesDialog&) = delete;

    void Choose(std::optional<SaveChargesChoice> wahl) { answers_.push_back(std::move(wahl)); }
    const std::vector<SaveChargesRequest>& Requests() const { return requests_; }

    bool Run(const SaveChargesRequest& anfrage, SaveChargesChoice* wahl) override {
        // Logged before the queue is looked at, so cancelled requests show up in Requests() too.
        requests_.push_back(anfrage);
        if (answers_.empty())
            return false;
        std::optional<SaveChargesChoice> a = answers_.front();
        answers_.pop_front();
        // The pop above has used up the queued nullopt; on both cancel paths *wahl stays
        // untouched.
        if (!a)
            return false;
        *wahl = *a;
        return true;
    }

private:
    std::deque<std::optional<SaveChargesChoice>> answers_;
    std::vector<SaveChargesRequest> requests_;
};

} // namespace kalvoran::test
