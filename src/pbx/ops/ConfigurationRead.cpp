#include "pbx/ops/ConfigurationRead.h"

#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void ConfigurationRead::Prepare() {
    engine_.ReadingB = 0;
    // Cleared because only a port-mode reply sets it during the read; a 1 left from an earlier
    // read would send ExchangeDone on to exchange B.
    engine_.Settings().AnlVernetzt = 0;
    first_ = kNone;
    station_ = 0;
    engine_.Link().SetDefaultStation(0);
    outcome_ = Outcome::Running;
    added_ = factors_ = 0;
}

void ConfigurationRead::Begin(OperationDialog& dialog) {
    dialog.SetLine(OpDialogView::kLine2, optext::kReadingType);
    engine_.Link().CtiTypeQuery();
    engine_.ArmReplyTimer(&dialog);
}

void ConfigurationRead::TakeType(OperationDialog& dialog, char type) {
    switch (type) {
    case '4':
        analogue_ = 4, doors_ = 1, s0_ = 1;
        break;
    case '6':
        analogue_ = 6, doors_ = 2, s0_ = 3;
        break;
    case '8':
        analogue_ = 8, doors_ = 2, s0_ = 2;
        break;
    default:
        // Other types are taken as a digit that counts the analogue ports: '2' (code 50) gives 2,
        // with no door or S0 ports.
        analogue_ = static_cast<std::uint8_t>(type - 48);
        doors_ = s0_ = 0;
        break;
    }
    // Marks of exchange A must not survive into the pass over B.
    marks_.fill(kNone);
    dialog.SetLine(OpDialogView::kLine2, optext::kReadingPortSettings);
    // Port 1 is asked even when s0_ is 0; its reply then leads straight on to the port numbers.
    engine_.Link().CtiPortSettingsQuery(1);
}

// Adds a participant under a name that depends on its port. Indices count analogue ports first,
// then door ports: for type '6', 0 to 5 are analogue and 6 to 7 doors. S0 callers pass 0xFF to
// reach the last case. A number already listed keeps its entry, and 0xFF stands for no
// participant.
void ConfigurationRead::Register(std::uint8_t tln, std::uint8_t portIndex) {
    if (tln == 0xFF || list_.Contains(tln))
        return;
    const char* format = portIndex < analogue_            ? "Ab Tln %02X"
                         : portIndex < analogue_ + doors_ ? "TFE %02X"
                                                          : "S0 Tln %02X";
    std::string abteilung;
    // Already settled at this point, since all port modes are read before the first number.
    if (engine_.Settings().AnlVernetzt == 1)
        abteilung = OpFormat("%c-Anlage", station_ == 0 ? 'A' : 'B');
    list_.Append(tln, OpFormat(format, tln), abteilung);
    ++added_;
}

// `from` is a zero-based index while port numbers start at 1, so passing the port just answered
// continues with the one after it: after port 1, marks_[1] stands for port 2.
void ConfigurationRead::NextS0Port(OperationDialog& dialog, std::size_t from) {
    for (std::size_t q = from; q < s0_; ++q) {
        if (marks_[q] == kCarries) {
            engine_.Link().CtiPortNumbersQuery(0x40, static_cast<std::uint8_t>(q + 1));
            return;
        }
    }
    StartFactors(dialog);
}

void ConfigurationRead::StartFactors(OperationDialog& dialog) {
    if (list_.Empty()) {
        Close(dialog, Outcome::Complete);
        return;
    }
    dialog.SetLine(OpDialogView::kLine2, optext::kReadingFactors);
    asked_.reset();
    asked_.set(first_);
    position_ = list_.IndexOf(first_);
    engine_.Link().CtiChargeFactorQuery(first_);
}

std::optional<std::uint8_t> ConfigurationRead::NextFactor() {
    if (!position_)
        return std::nullopt;
    while (const std::optional<std::uint8_t> tln = list_.TlnAt(++*position_)) {
        if (!asked_.test(*tln)) {
            asked_.set(*tln);
            return tln;
        }
    }
    position_.reset();
    return std::nullopt;
}

// ReadingB lets the switch to exchange B happen once; the second time round the read closes.
void ConfigurationRead::ExchangeDone(OperationDialog& dialog) {
    if (engine_.ReadingB == 0 && engine_.Settings().AnlVernetzt == 1) {
        station_ = 1;
        engine_.Link().SetDefaultStation(1);
        engine_.ReadingB = 1;
        // The factors of exchange B must start at its own first participant, not at that of A.
        first_ = kNone;
        dialog.SetLine(OpDialogView::kLine1, optext::kReadingB);
        engine_.Link().CtiTypeQuery();
        return;
    }
    Close(dialog, Outcome::Complete);
}

// Station and outcome are set before the dialog is closed, so both are final by the time Result()
// is read.
void ConfigurationRead::Close(OperationDialog& dialog, Outcome outcome) {
    station_ = 0;
    engine_.Link().SetDefaultStation(0);
    outcome_ = outcome;
    dialog.CloseCompleted();
}

void ConfigurationRead::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    const std::uint8_t cmd = message.Command();
    if (cmd == 0x18) {
        if (auto type = ReadExchangeType(message))
            TakeType(dialog, *type);
        else
            Close(dialog, Outcome::Complete);
    } else if (auto mode = ReadPortMode(message)) {
        const std::uint8_t p = mode->port;
        std::uint8_t mark = kNone;
        if (mode->mode == 0x12 || mode->mode == 0x13)
            mark = kCarries;
        else if (mode->mode == 0x82 || mode->mode == 0x83 || mode->mode == 0xC2 || mode->mode == 0xC3)
            engine_.Settings().AnlVernetzt = 1;
        if (p >= 1 && p <= s0_)
            marks_[p - 1] = mark;
        if (p + 1 <= s0_) {
            engine_.Link().CtiPortSettingsQuery(static_cast<std::uint8_t>(p + 1));
        } else {
            dialog.SetLine(OpDialogView::kLine2, optext::kReadingNumbers);
            engine_.Link().CtiPortNumbersQuery(0x20, 0);
        }
    } else if (auto numbers = ReadPortNumbers(message)) {
        const auto& t = numbers->participants;
        if (numbers->kind == 0x20) {
            const std::uint8_t i = numbers->port;
            const std::uint8_t tln = t.empty() ? 0xFF : t[0];
            if (first_ == kNone)
                first_ = tln;
            const int ports = analogue_ + doors_;
            if (i >= ports)
                return;
            Register(tln, i);
            if (i + 1 < ports)
                engine_.Link().CtiPortNumbersQuery(0x20, static_cast<std::uint8_t>(i + 1));
            else
                NextS0Port(dialog, 0);
        } else if (numbers->kind == 0x40) {
            if (first_ == kNone && !t.empty())
                first_ = t[0];
            for (std::uint8_t tln : t)
                Register(tln, 0xFF);
            // Port 0 does not exist; searching from it again could loop for ever.
            if (numbers->port == 0)
                StartFactors(dialog);
            else
                NextS0Port(dialog, numbers->port);
        }
    } else if (auto factor = ReadChargeFactor(message)) {
        if (list_.SetFactor(factor->participant, factor->factor)) {
            ++factors_;
            if (auto next = NextFactor()) {
                engine_.Link().CtiChargeFactorQuery(*next);
                return;
            }
        }
        ExchangeDone(dialog);
    } else if (cmd == 0x1C || cmd == 0x2C || cmd == 0x3C) {
        Close(dialog, Outcome::Refused);
    }
}

// Every other operation speaks to exchange A: however this one ends, the
// requests' station goes back to 0.
bool ConfigurationRead::OnTimer(OperationDialog&, int) {
    // outcome_ is left alone, so a read cut short by the time-out still reports Running.
    station_ = 0;
    engine_.Link().SetDefaultStation(0);
    return false;
}

bool ConfigurationRead::OnButton(OperationDialog&) {
    station_ = 0;
    engine_.Link().SetDefaultStation(0);
    return false;
}

} // namespace kalvoran
