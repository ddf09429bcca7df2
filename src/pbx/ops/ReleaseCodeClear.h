/*
 * Declares the operation that ends a remote query on the exchange; cleared_ turns true only once
 * the reply reporting the end arrives, so merely sending the request leaves it false.
 */
#pragma once

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Ends the remote charge query ("&Fernabfrage beenden").
class ReleaseCodeClear final : public Operation {
public:
    explicit ReleaseCodeClear(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::ClearReleaseCode; }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool Cleared() const { return cleared_; }

private:
    ConnectionEngine& engine_;
    bool cleared_ = false;
};

} // namespace kalvoran
