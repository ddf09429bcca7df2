#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "data/AnrDaten.h"
#include "data/DatumSortieren.h"
#include "data/GebDaten.h"
#include "data/SetPeriod.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"
#include "pbx/ops/RecordPlausibility.h"

namespace kalvoran {

// The container's own ordering after a download, and the mark that its
// records exist nowhere else yet.
inline void OrderAfterDownload(GebDaten& d) {
    DatumSortieren(std::span<GebSatz>(d.Satz.data(), d.Anzahl));
    SetPeriod(d);
    d.marks.unsaved = true;
    d.marks.unverified = true;
}
inline void OrderAfterDownload(AnrDaten& d) {
    AnrSortieren(d);
    SetPeriod(d);
    d.marks.unsaved = true;
    d.marks.unverified = true;
}

// What the charge and the call download share: filling the container from
// the replies, the stop when it is full, the switch to exchange B and the
// ordering and dating of what was read, on every way the download ends.
template <class Container> class RecordCollection {
public:
    struct Texts {
        const char* full;  // the container had no room for all records
        const char* empty; // both exchanges had none
    };
    enum class Step { RequestNext, EndOfExchange, Full, Implausible };

    RecordCollection(ConnectionEngine& engine, Container& daten, std::uint16_t perReply,
                     std::uint16_t indexLimit, Texts texts)
        : engine_(engine), daten_(daten), perReply_(perReply), indexLimit_(indexLimit), texts_(texts) {}

    void Restart() {
        daten_.Anzahl = 0;
        fromA_ = 0;
        onB_ = false;
    }

    // Stores the `count` records of a reply whose first index is `first`;
    // decode(i) gives the i-th. What does not fit stays in the exchange and
    // the download stops with the container full. A reply with impossible
    // dates or times (damaged on the line) is not taken.
    template <class Decode>
    Step Store(OperationDialog& dialog, std::size_t count, std::uint16_t first, Decode decode) {
        using Satz = std::remove_reference_t<decltype(daten_.Satz[0])>;
        const std::size_t room = Container::kCapacity - daten_.Anzahl;
        const std::size_t k = std::min(count, room);
        // Converted into the free slots first, taken only when plausible.
        for (std::size_t i = 0; i < k; ++i)
            daten_.Satz[daten_.Anzahl + i] = decode(i);
        if (!AllPlausible(std::span<const Satz>(daten_.Satz.data() + daten_.Anzahl, k)))
            return Step::Implausible;
        daten_.Anzahl = static_cast<std::uint16_t>(daten_.Anzahl + k);
        if (k < count) {
            Finish();
            dialog.SetLine(OpDialogView::kLine2, texts_.full);
            dialog.ShowFinished();
            return Step::Full;
        }
        if (k == perReply_ && first + perReply_ < indexLimit_)
            return Step::RequestNext;
        return Step::EndOfExchange;
    }

    // The end of one exchange: true when exchange B is to be read next.
    bool SwitchToB() {
        if (engine_.ReadingB != 0 || !engine_.Settings().AnlVernetzt)
            return false;
        engine_.ReadingB = 1;
        fromA_ = daten_.Anzahl;
        onB_ = true;
        return true;
    }

    // The end of the download. True when records were read: they are in
    // order and the dialog is closed; false: the exchange was empty.
    bool EndOfDownload(OperationDialog& dialog) {
        if (daten_.Anzahl == 0) {
            dialog.SetLine(OpDialogView::kLine2, texts_.empty);
            dialog.ShowFinished();
            return false;
        }
        Finish();
        engine_.SetOpDlg(nullptr);
        dialog.CloseCompleted();
        return true;
    }

    // Orders and dates what was read; called on every path that ends the
    // download (also a time-out, a lost connection or the user's button),
    // before anything saves the records.
    void Finish() {
        if (daten_.Anzahl > 0)
            OrderAfterDownload(daten_);
    }

    // Replies that stayed garbled after their repetitions end the reading
    // visibly; what was read before stays, in order and dated.
    void EndGarbled(OperationDialog& dialog) {
        Finish();
        dialog.SetLine(OpDialogView::kLine2, optext::kGarbled);
        dialog.ShowFinished();
    }

    std::uint16_t PerReply() const { return perReply_; }
    // The records taken from each exchange, to be held against what the
    // exchange says it holds.
    std::uint16_t FromA() const { return onB_ ? fromA_ : daten_.Anzahl; }
    std::uint16_t FromB() const { return onB_ ? static_cast<std::uint16_t>(daten_.Anzahl - fromA_) : 0; }
    // The reading had got to exchange B.
    bool ReachedB() const { return onB_; }

private:
    ConnectionEngine& engine_;
    Container& daten_;
    std::uint16_t perReply_;
    std::uint16_t indexLimit_;
    Texts texts_;
    std::uint16_t fromA_ = 0;
    bool onB_ = false;
};

} // namespace kalvoran
