#include "pbx/ops/RecordDeletion.h"

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

namespace {

std::uint8_t SubCode(RecordDeletion::Records records) {
    return records == RecordDeletion::Records::Charges ? cti::kChargeRecords : cti::kCallRecords;
}

} // namespace

void RecordDeletion::SendDelete(OperationDialog& dialog, Station station) {
    if (records_ == Records::Charges)
        engine_.Link().CtiDeleteChargeRecords(station);
    else
        engine_.Link().CtiDeleteCallRecords(station);
    engine_.ArmReplyTimer(&dialog);
}

void RecordDeletion::Ended(OperationDialog& dialog) {
    const bool all = a_.Carried() && (!askedB_ || b_.Carried());
    step_ = all ? Step::Done : Step::Failed;
    if (all)
        dialog.SetLine(OpDialogView::kLine2,
                       records_ == Records::Charges ? optext::kChargesDeleted : optext::kCallsDeleted);
    // The line follows what each exchange answered: a deletion carried out
    // in one exchange only must not read as none at all, nor as both.
    else if (askedB_ && a_.Carried() != b_.Carried())
        dialog.SetLine(OpDialogView::kLine2,
                       a_.Carried() ? optext::kDeletedInAOnly : optext::kDeletedInBOnly);
    else
        dialog.SetLine(OpDialogView::kLine2, optext::kNotDeleted);
    dialog.ShowFinished();
}

RecordDeletion::Answer RecordDeletion::Read(const CtiMsg& message) const {
    Answer answer;
    if (message.Command() == cti::kRecordDeleted && message.SubCode() == SubCode(records_)) {
        answer.kind = Answer::Kind::Deleted;
        if (message.DataLength() >= 2)
            answer.count = message.DataLE(0);
    } else if (message.Command() == cti::kRecordRefused && message.SubCode() == SubCode(records_)) {
        answer.kind = Answer::Kind::Refused;
    } else {
        answer.kind = Answer::Kind::Answered;
    }
    return answer;
}

void RecordDeletion::Begin(OperationDialog& dialog) {
    step_ = Step::WaitA;
    a_ = b_ = Answer{};
    askedB_ = false;
    SendDelete(dialog, Station::A);
}

void RecordDeletion::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (step_ != Step::WaitA && step_ != Step::WaitB)
        return;
    // Beyond the delete answer and the refusal the exchange's answer carries
    // nothing the deletion needs: any other message passed on counts as the
    // answer.
    if (step_ == Step::WaitA) {
        a_ = Read(message);
        // A single exchange has no station 1 to answer: asking it would end
        // a successful deletion with the time-out.
        if (!engine_.Settings().AnlVernetzt) {
            Ended(dialog);
            return;
        }
        step_ = Step::WaitB;
        askedB_ = true;
        engine_.ReadingB = 1;
        SendDelete(dialog, Station::B);
        return;
    }
    b_ = Read(message);
    Ended(dialog);
}

} // namespace kalvoran
