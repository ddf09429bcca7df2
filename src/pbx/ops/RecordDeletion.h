#pragma once

#include <cstdint>
#include <optional>

#include "pbx/link/CtiCodes.h"
#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Deletes all charge or all call records: one request to exchange A, and at
// its answer a second one to exchange B when the exchanges are networked;
// the answer to that ends the operation. What each exchange answered is kept
// for the caller, who tells the user per exchange.
class RecordDeletion final : public Operation {
public:
    enum class Records { Charges, Calls };

    // An exchange's answer to its delete request.
    struct Answer {
        enum class Kind {
            None,     // not asked, or no answer (time-out, connection ended)
            Deleted,  // the delete answer, with the number removed when it carries one
            Refused,  // the exchange refused the deletion
            Answered, // some other message: taken as the answer, as the exchange gives no more
        };
        Kind kind = Kind::None;
        std::optional<std::uint16_t> count;
        bool Carried() const { return kind == Kind::Deleted || kind == Kind::Answered; }
    };

    RecordDeletion(ConnectionEngine& engine, Records records) : engine_(engine), records_(records) {}
    TkOperation Kind() const override {
        return records_ == Records::Charges ? TkOperation::DeleteCharges : TkOperation::DeleteCalls;
    }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    // Every exchange asked has carried the deletion out.
    bool Done() const { return step_ == Step::Done; }
    const Answer& AnswerOfA() const { return a_; }
    const Answer& AnswerOfB() const { return b_; }
    // Whether exchange B was asked.
    bool AskedB() const { return askedB_; }

private:
    enum class Step { Idle, WaitA, WaitB, Done, Failed };
    void SendDelete(OperationDialog& dialog, Station station);
    void Ended(OperationDialog& dialog);
    Answer Read(const CtiMsg& message) const;

    ConnectionEngine& engine_;
    Records records_;
    Step step_ = Step::Idle;
    Answer a_, b_;
    bool askedB_ = false;
};

} // namespace kalvoran
