#include "pbx/ops/SpeedDial.h"

#include "base/StringTable.h"
#include "pbx/link/CtiDigits.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

namespace {

bool Writable(std::uint16_t kwz) {
    return kwz >= kSpeedDialFirst && kwz <= kSpeedDialLast;
}

// The number as dialled: what follows the first "*" filters extensions.
std::string Dialled(const std::string& telefonnummer) {
    return telefonnummer.substr(0, telefonnummer.find('*'));
}

// Only digits, "#" and "*" have a nibble; a position holds 24 of them.
bool Sendable(const std::string& dialled) {
    if (dialled.size() > 2 * kSpeedDialMaxBytes)
        return false;
    for (char c : dialled)
        if (!((c >= '0' && c <= '9') || c == '#' || c == '*'))
            return false;
    return true;
}

} // namespace

SpeedDialWrite::SpeedDialWrite(ConnectionEngine& engine, std::vector<SpeedDialTarget> targets)
    : engine_(engine), targets_(std::move(targets)) {
    // Only the low 15 bits count as the number: 0x8064 becomes 100 and is writable, while 0x8000
    // becomes 0 and counts as none.
    for (SpeedDialTarget& t : targets_)
        t.Kwz &= 0x7FFF;
}

bool SpeedDialWrite::HasTargets() const {
    for (const SpeedDialTarget& t : targets_)
        if (Writable(t.Kwz))
            return true;
    return false;
}

std::string SpeedDialWrite::SkippedText() const {
    std::string text;
    for (const SpeedDialTarget& t : targets_) {
        if (t.Kwz == 0 || Writable(t.Kwz))
            continue;
        if (!text.empty())
            text += ", ";
        text += std::to_string(t.Kwz);
    }
    return text;
}

std::string SpeedDialWrite::UnsendableText() const {
    std::string text;
    for (const SpeedDialTarget& t : targets_) {
        if (!Writable(t.Kwz) || Sendable(Dialled(t.Telefonnummer)))
            continue;
        if (!text.empty())
            text += ", ";
        text += std::to_string(t.Kwz) + ": " + t.Telefonnummer;
    }
    return text;
}

void SpeedDialWrite::Prepare() {
    counter_ = 0;
    cursor_ = 0;
    while (cursor_ < targets_.size() && targets_[cursor_].Kwz == 0)
        ++cursor_;
    failed_ = false;
    written_ = 0;
    outcome_ = Outcome::Running;
}

void SpeedDialWrite::Begin(OperationDialog& dialog) {
    engine_.Link().CtiSpeedDialBegin();
    engine_.ArmReplyTimer(&dialog);
}

std::size_t SpeedDialWrite::NextEntry() {
    while (cursor_ < targets_.size()) {
        const std::uint16_t kwz = targets_[cursor_].Kwz;
        if (kwz != 0 && kwz != counter_ && Writable(kwz) &&
            Sendable(Dialled(targets_[cursor_].Telefonnummer))) {
            counter_ = kwz;
            return cursor_;
        }
        ++cursor_;
    }
    return targets_.size();
}

void SpeedDialWrite::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    ExchangeLink& link = engine_.Link();
    const std::uint8_t cmd = message.Command(), sub = message.SubCode();
    if (message.Is(0x18, 0x14)) {
        link.CtiSpeedDialPrepare();
    } else if (message.Is(0x18, 0x16)) {
        link.CtiSpeedDialDelete(0, kSpeedDialPositions - 1);
    } else if ((cmd == 0x49 || cmd == 0x4B) && sub == 0x05) {
        const std::size_t next = NextEntry();
        if (next < targets_.size()) {
            link.CtiSpeedDialWrite(static_cast<std::uint16_t>(targets_[next].Kwz - kSpeedDialFirst),
                                   Dialled(targets_[next].Telefonnummer));
            ++written_;
        } else {
            dialog.SetLine(OpDialogView::kLine1, optext::kSpeedDialWritten);
            std::string line2;
            if (const std::string skipped = SkippedText(); !skipped.empty())
                line2 = std::string(optext::kSpeedDialSkipped) + skipped;
            if (const std::string unsendable = UnsendableText(); !unsendable.empty())
                line2 += (line2.empty() ? "" : "; ") + std::string(optext::kSpeedDialUnsendable) + unsendable;
            if (!line2.empty())
                dialog.SetLine(OpDialogView::kLine2, line2);
            link.CtiSpeedDialFinish();
        }
    } else if (message.Is(0x18, 0x17)) {
        link.CtiSpeedDialRelease();
    } else if (message.Is(0x18, 0x15)) {
        if (outcome_ == Outcome::Running)
            outcome_ = failed_ ? Outcome::Failed : Outcome::Written;
        dialog.ShowFinished();
        return;
    } else if (cmd == 0x1C) {
        if (sub == 0x14 || sub == 0x16) {
            link.CtiSpeedDialRelease();
            dialog.SetLine(OpDialogView::kLine1, optext::kSpeedDialRefused);
            outcome_ = Outcome::Refused;
            dialog.ShowFinished();
        }
        return;
    } else if (cmd == 0x4D) {
        link.CtiSpeedDialFinish();
        dialog.SetLine(OpDialogView::kLine1, optext::kSpeedDialFailed);
        failed_ = true;
        dialog.ShowFinished();
    }
    engine_.ArmReplyTimer(&dialog);
}

std::vector<SpeedDialPosition> DecodeSpeedDialReply(const CtiMsg& message) {
    std::vector<SpeedDialPosition> out;
    if (!message.Is(0x48, 0x05))
        return out;
    const std::uint16_t first = message.DataBE(2);
    const std::size_t n = message.DataLength();
    std::size_t at = 4;
    for (int k = 0; k < 10 && at < n; ++k) {
        const std::size_t length = message.DataByte(at);
        ++at;
        if (length == 0)
            continue;
        // An entry running past the reply's data is not trusted, nor what follows.
        if (at + length > n)
            break;
        SpeedDialPosition p;
        p.Nummer = UnpackDigits(message.Data() + at, length);
        p.Cut = length > kSpeedDialMaxBytes;
        p.Kwz = static_cast<std::uint16_t>(first + k + kSpeedDialFirst);
        if (!p.Nummer.empty())
            out.push_back(std::move(p));
        at += length;
    }
    return out;
}

void SpeedDialRead::Prepare() {
    counter_ = 0;
    askedAgain_ = false;
    wrongPosition_ = false;
    positions_.clear();
}

void SpeedDialRead::Begin(OperationDialog& dialog) {
    engine_.Link().CtiSpeedDialRead(0);
    engine_.ArmReplyTimer(&dialog);
}

void SpeedDialRead::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (!message.Is(0x48, 0x05) || Complete() || wrongPosition_)
        return;
    // Taking a reply for other positions would store its numbers under
    // speed-dial numbers nobody asked for (a first position of 250 gives 350).
    const std::uint16_t first = message.DataLength() >= 4 ? message.DataBE(2) : 0xFFFF;
    if (first != counter_) {
        if (!askedAgain_) {
            askedAgain_ = true;
            engine_.Link().CtiSpeedDialRead(counter_);
            return;
        }
        wrongPosition_ = true;
        dialog.SetLine(OpDialogView::kLine2,
                       FormatText(optext::kSpeedDialWrongPosition, unsigned{first}, unsigned{counter_}));
        dialog.ShowFinished();
        return;
    }
    askedAgain_ = false;
    if (counter_ == 0) {
        dialog.View().SetProgressRange(0, kSpeedDialPositions / 10);
        dialog.View().SetProgressStep(1);
    }
    for (SpeedDialPosition& p : DecodeSpeedDialReply(message))
        positions_.push_back(std::move(p));
    counter_ = static_cast<std::uint16_t>(counter_ + 10);
    dialog.View().StepProgress();
    if (Complete())
        dialog.CloseCompleted();
    else
        engine_.Link().CtiSpeedDialRead(counter_);
}

} // namespace kalvoran
