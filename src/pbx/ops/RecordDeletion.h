#pragma once

#include "pbx/link/CtiCodes.h"
#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Deletes all charge or all call records: one request to exchange A, and at
// its answer a second one to exchange B, whether or not the exchanges are
// networked; the answer to that ends the operation.
class RecordDeletion final : public Operation {
public:
    enum class Records { Charges, Calls };

    RecordDeletion(ConnectionEngine& engine, Records records) : engine_(engine), records_(records) {}
    TkOperation Kind() const override {
        return records_ == Records::Charges ? TkOperation::DeleteCharges : TkOperation::DeleteCalls;
    }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool Done() const { return step_ == Step::Done; }

private:
    enum class Step { Idle, WaitA, WaitB, Done };
    void SendDelete(OperationDialog& dialog, Station station);
    void Deleted(OperationDialog& dialog);

    ConnectionEngine& engine_;
    Records records_;
    Step step_ = Step::Idle;
};

} // namespace kalvoran
