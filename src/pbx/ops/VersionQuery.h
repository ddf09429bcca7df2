/*
 * Declares a single-request operation whose result can be read from the object afterwards.
 */
#pragma once

#include <string>

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Reads the exchange's software version ("EPROM &Version").
class VersionQuery final : public Operation {
public:
    explicit VersionQuery(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::ReadVersion; }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;

    bool Answered() const { return answered_; }
    // Empty until a reply is decoded; Answered() is what tells a missing reply from an empty
    // version text.
    const std::string& VersionText() const { return version_; }

private:
    ConnectionEngine& engine_;
    bool answered_ = false;
    std::string version_;
};

} // namespace kalvoran
