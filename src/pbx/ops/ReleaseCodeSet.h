#pragma once

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Sends the release code `FwzKz` that activates the remote charge query.
class ReleaseCodeSet final : public Operation {
public:
    enum class Outcome { Pending, Accepted, Refused };

    explicit ReleaseCodeSet(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::SetReleaseCode; }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    Outcome Detail() const { return outcome_; }

private:
    ConnectionEngine& engine_;
    Outcome outcome_ = Outcome::Pending;
};

} // namespace kalvoran
