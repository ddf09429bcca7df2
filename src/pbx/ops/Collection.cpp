/*
 * Collects charge or call records from the exchange: it downloads them, saves them to a file,
 * reads that file back to check it, and asks for the delete after that check has passed. Run
 * resets the saved path and hands over to Steps, whose loop repeats the whole round of counting,
 * downloading, comparing, saving and counting again until the figures agree or the attempts run
 * out. The path and copy of the last verified save outlive a round, so a later round can replace
 * that file without losing records. The counts of the accepted reading are kept for Delete, which
 * holds them against what each exchange says it removed.
 */
#include "pbx/ops/Collection.h"

#include <set>
#include <span>
#include <type_traits>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "data/AnrDaten.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/VerifySavedFile.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"

namespace kalvoran {

namespace {

// Ends the messages of every way out taken before a delete is requested, so the user knows the
// exchange still holds its records.
constexpr char kNothingDeleted[] = "In der TK-Anlage wurde nichts gel\xF6scht.";

// A time-out or a lost line may be a passing fault of the line: the download
// is worth running again from the start. Anything else would end the same way.
bool WorthRepeating(OperationResult r) {
    return r == OperationResult::TimedOut || r == OperationResult::ConnectionLost;
}

// The setting for the collection's downloads only: the window's plain
// download keeps the user's choice.
class DoubleReadFor {
public:
    // The downloads compare DoppeltLesen with 1, so the switch is written as exactly 1 or 0, while
    // the earlier value is kept as it was for the destructor to put back.
    DoubleReadFor(Grundeinst& settings, bool on) : settings_(settings), before_(settings.DoppeltLesen) {
        settings_.DoppeltLesen = on ? 1 : 0;
    }
    ~DoubleReadFor() { settings_.DoppeltLesen = before_; }
    // Not copyable: each copy would write the old setting back once more, possibly in the middle
    // of a download.
    DoubleReadFor(const DoubleReadFor&) = delete;
    DoubleReadFor& operator=(const DoubleReadFor&) = delete;

private:
    Grundeinst& settings_;
    std::uint32_t before_;
};

} // namespace

bool Collection::Networked() const {
    return engine_.Settings().AnlVernetzt != 0;
}

std::uint16_t Collection::InContainer() const {
    return Charges() ? geb_.Anzahl : anr_.Anzahl;
}

const char* Collection::What() const {
    return Charges() ? "Geb\xFChrendatens\xE4tze" : "Anrufdatens\xE4tze";
}

// Tells an exchange that cannot answer statistics, where asking again is pointless, from a request
// that failed this time. counts is filled only for Answered; result says why a failure happened.
Collection::Asked Collection::AskCounts(Counts& counts, OperationResult& result) {
    RecordStatistics statistics(engine_, geb_, RecordStatistics::Exchanges::Both);
    host_.Run(statistics);
    result = statistics.Result();
    if (statistics.Detail() == RecordStatistics::Outcome::NotSupported)
        return Asked::NotSupported;
    if (statistics.Detail() != RecordStatistics::Outcome::Answered) {
        // An operation that ended without an answer, yet reports no failure of its own, is passed
        // on as a time-out, so that WorthRepeating lets Steps try again.
        if (result == OperationResult::Running || result == OperationResult::Completed)
            result = OperationResult::TimedOut;
        return Asked::Failed;
    }
    counts.a = Charges() ? statistics.ChargeRecords() : statistics.CallRecords();
    counts.b = Charges() ? statistics.ChargeRecordsB() : statistics.CallRecordsB();
    return Asked::Answered;
}

// True only when the reading ran to its end; an empty exchange counts as success. read is filled
// even on failure. held may be null, and then the dialog gets no totals to show.
bool Collection::Download(Counts& read, OperationResult& result, const Counts* held) {
    // Must live until host_.Run has returned, because the downloads look at the setting again for
    // each reply.
    const DoubleReadFor doubleRead(engine_.Settings(), options_.doubleRead);
    ProgressTotal totals;
    if (held) {
        totals.a = held->a;
        if (Networked())
            totals.b = held->b;
    }
    if (Charges()) {
        ChargeDownload download(engine_, geb_);
        download.ExpectTotals(totals);
        host_.Run(download);
        result = download.Result();
        read = {download.ReadFromA(), download.ReadFromB()};
        // Completed alone is not enough: the detail also rules out a full container, garbled
        // replies and an unknown record layout. A charge download ended early by its button still
        // has the detail Running and fails here too.
        return result == OperationResult::Completed &&
               (download.Detail() == ChargeDownload::Outcome::Complete ||
                download.Detail() == ChargeDownload::Outcome::Empty);
    }
    CallDownload download(engine_, anr_);
    download.ExpectTotals(totals);
    host_.Run(download);
    result = download.Result();
    read = {download.ReadFromA(), download.ReadFromB()};
    return result == OperationResult::Completed && (download.Detail() == CallDownload::Outcome::Complete ||
                                                    download.Detail() == CallDownload::Outcome::Empty);
}

// "A 15 von 40, B 3 von 3": what was read of what each exchange holds.
std::string Collection::CountList(const Counts& read, const Counts& held, bool onlyDiffering) const {
    std::string text;
    // With A 15 of 40 and B 3 of 3, onlyDiffering leaves "A 15 von 40"; without it both parts
    // appear, joined by a comma.
    auto add = [&](const char* name, std::uint16_t r, std::uint16_t h) {
        if (onlyDiffering && r == h)
            return;
        if (!text.empty())
            text += ", ";
        text += std::string(name) + " " + std::to_string(r) + " von " + std::to_string(h);
    };
    add("A", read.a, held.a);
    if (Networked())
        add("B", read.b, held.b);
    return text;
}

// The first save goes where the host saves; a later one, after new records
// turned up in the exchange, replaces that file with the fuller set, but only
// while it still holds what this collection wrote into it.
bool Collection::SaveAndVerify() {
    // An empty path marks the first save of this run; afterwards the same file is replaced.
    if (saved_.empty()) {
        std::string failure;
        saved_ = host_.Save(Charges(), failure);
        if (saved_.empty()) {
            Error(failure.empty() ? std::string(kNothingDeleted) : failure + " " + kNothingDeleted);
            return false;
        }
    } else {
        // Checked before anything is written, since the new reading takes the place of the only
        // file known to hold the earlier records.
        if (!HoldsEverySaved()) {
            Error("Die TK-Anlage h\xE4lt nicht mehr alle zuvor gelesenen Datens\xE4tze; gesichert sind sie "
                  "in " +
                  PathText(saved_) + ". " + kNothingDeleted);
            return false;
        }
        // Compares the file with the copy kept from the last save, not with the new reading: a
        // file changed since then is left untouched.
        const SavedFileCheck before =
            Charges() ? VerifyChargeFile(saved_, savedCharges_) : VerifyCallFile(saved_, savedCalls_);
        std::string error;
        if (!before.Gleich) {
            Error(before.Difference + " " + kNothingDeleted);
            return false;
        }
        if (!WriteFileAtomic(NativePath(saved_),
                             Charges() ? GebDateiBytes(ChargesRead()) : AnrDateiBytes(CallsRead()), &error)) {
            Error("Die Datei " + PathText(saved_) + " konnte nicht geschrieben werden: " + error + " " +
                  kNothingDeleted);
            return false;
        }
    }
    // Both ways of saving meet here. The file is read back against the container, and Steps goes
    // on towards the delete only if they match.
    const SavedFileCheck check =
        Charges() ? VerifyChargeFile(saved_, ChargesRead()) : VerifyCallFile(saved_, CallsRead());
    if (!check.Gleich) {
        Error(check.Difference + " " + kNothingDeleted);
        return false;
    }
    // Copied only after the check has passed, because the next round's download refills the
    // container while this set is still needed for comparison.
    if (Charges())
        savedCharges_.assign(ChargesRead().begin(), ChargesRead().end());
    else
        savedCalls_.assign(CallsRead().begin(), CallsRead().end());
    // The literal is split because "f" is a hex digit and would otherwise be taken into the \xFC
    // escape.
    Info("Gespeichert und gepr\xFC"
         "ft: " +
         PathText(saved_) + " (" + std::to_string(InContainer()) + " " + What() + ")");
    return true;
}

// The reading again after new records must hold every record of the file it
// replaces: the exchange may have lost some in between (someone else deleted).
bool Collection::HoldsEverySaved() const {
    // A multiset, so that equal records count separately: two identical saved records need two in
    // the new reading.
    std::multiset<std::string> now;
    // A record's key is the file content it would produce alone, so records match when they would
    // be saved alike, wherever they stand in the reading.
    auto key = [&](const auto& satz) {
        if constexpr (std::is_same_v<std::decay_t<decltype(satz)>, GebSatz>)
            return GebDateiBytes(std::span<const GebSatz>(&satz, 1));
        else
            return AnrDateiBytes(std::span<const AnrSatz>(&satz, 1));
    };
    auto holds = [&](const auto& read, const auto& saved) {
        for (const auto& satz : read)
            now.insert(key(satz));
        for (const auto& satz : saved) {
            const auto it = now.find(key(satz));
            if (it == now.end())
                return false;
            // Erasing by iterator removes one entry; erasing by key would drop all its duplicates
            // and make the next equal record seem lost.
            now.erase(it);
        }
        return true;
    };
    return Charges() ? holds(ChargesRead(), savedCharges_) : holds(CallsRead(), savedCalls_);
}

Collection::Outcome Collection::Run() {
    saved_.clear();
    const Outcome outcome = Steps();
    // A reading that failed after an earlier one was saved: that file stays.
    const bool failed = outcome == Outcome::NotRead || outcome == Outcome::Incomplete ||
                        outcome == Outcome::NotSaved || outcome == Outcome::NoStatistics;
    // The outcomes of the delete are not among the failed ones, as their messages name the file
    // themselves.
    if (failed && !saved_.empty())
        Error("Die zuvor gelesenen " + std::string(What()) + " bleiben in " + PathText(saved_) + ".");
    return outcome;
}

Collection::Outcome Collection::Steps() {
    // The dative form, needed after "von" in the message about an incomplete reading.
    const std::string many = Charges() ? "Geb\xFChrendatens\xE4tzen" : "Anrufdatens\xE4tzen";
    // One budget of attempts serves both line faults and new records: with retries at 2, attempts
    // 0, 1 and 2 run, and the last may not continue.
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt >= options_.retries;
        // Names the attempt to come, counted from one: after attempt 0 it reads "(2. Versuch)".
        const std::string again = "(" + std::to_string(attempt + 2) + ". Versuch).";
        OperationResult result = OperationResult::Running;
        Counts held;
        if (options_.countCheck) {
            const Asked asked = AskCounts(held, result);
            if (asked == Asked::NotSupported) {
                Error(std::string("Die TK-Anlage beantwortet die Satzstatistik nicht: ohne die Zahl ihrer "
                                  "Datens\xE4tze ist nicht zu pr\xFC"
                                  "fen, ob alle gelesen werden. ") +
                      kNothingDeleted);
                return Outcome::NoStatistics;
            }
            if (asked == Asked::Failed) {
                if (WorthRepeating(result) && !last) {
                    Error("Die Satzstatistik wird erneut abgefragt " + again);
                    continue;
                }
                // A link that did not start has said why.
                Error(result == OperationResult::LinkFailed
                          ? std::string(kNothingDeleted)
                          : std::string("Die Satzstatistik blieb ohne Antwort. ") + kNothingDeleted);
                return Outcome::NotRead;
            }
        }
        Counts read;
        if (!Download(read, result, options_.countCheck ? &held : nullptr)) {
            if (WorthRepeating(result) && !last) {
                Error("Das Lesen wird wiederholt " + again);
                continue;
            }
            Error(std::string("Das Lesen wurde nicht vollst\xE4ndig beendet. ") + kNothingDeleted);
            return Outcome::NotRead;
        }
        // Compared per exchange, as a sum could hide a gap: with 40 and 3 held, reading 39 and 5
        // gives more in total, yet A is one short and the run stops. Reading 41 and 3 counts as
        // grown and is read again.
        if (options_.countCheck && !(read == held)) {
            // More than counted: a call was charged while the download ran.
            const bool grown = read.a >= held.a && read.b >= held.b;
            if (!grown) {
                Error("Unvollst\xE4ndig gelesen: " + CountList(read, held, true) + " " + many + ". " +
                      kNothingDeleted);
                return Outcome::Incomplete;
            }
            if (last) {
                Error(
                    std::string("Die TK-Anlage nimmt w\xE4hrend des Lesens immer neue Datens\xE4tze auf. ") +
                    kNothingDeleted);
                return Outcome::Incomplete;
            }
            Error("Neue Datens\xE4tze in der TK-Anlage w\xE4hrend des Lesens; es wird erneut gelesen " +
                  again);
            continue;
        }
        read_ = read;
        // Once a file has been saved, an empty reading must not pass as "nothing there"; it goes
        // on to SaveAndVerify, which finds the saved records gone.
        if (InContainer() == 0 && saved_.empty()) {
            Info(std::string("Keine ") + What() +
                 " in der TK-Anlage; nichts gespeichert, nichts gel\xF6scht.");
            return Outcome::Empty;
        }
        if (!SaveAndVerify())
            return Outcome::NotSaved;
        // The copy may take its time (an archive another program holds locked):
        // made before the last statistics, it does not widen the moment in
        // which a call charged meanwhile would be deleted unsaved.
        host_.Verified(saved_, savedCharges_, savedCalls_);
        if (!options_.countCheck)
            break;
        // Right before the delete: a record that arrived since the download
        // would be deleted unsaved.
        Counts now;
        // Not repeated on failure: the records are already in the file, so stopping before the
        // delete loses nothing.
        if (AskCounts(now, result) != Asked::Answered) {
            Error("Die Satzstatistik vor dem L\xF6schen blieb ohne Antwort; gesichert in " +
                  PathText(saved_) + ". " + kNothingDeleted);
            return Outcome::NotDeleted;
        }
        if (now == read)
            break;
        // A drop in either exchange ends the run even if the other has grown, since someone else
        // may be deleting there.
        if (now.a < read.a || now.b < read.b) {
            Error("Die TK-Anlage meldet jetzt weniger Datens\xE4tze als gelesen (" +
                  CountList(read, now, true) + "); gesichert in " + PathText(saved_) + ". " +
                  kNothingDeleted);
            return Outcome::Incomplete;
        }
        if (last) {
            Error("Seit dem Lesen sind neue Datens\xE4tze dazugekommen; gesichert in " + PathText(saved_) +
                  ". " + kNothingDeleted);
            return Outcome::Incomplete;
        }
        // The next round starts with fresh counts and replaces the file saved in this one.
        Error("Seit dem Lesen sind neue Datens\xE4tze dazugekommen; es wird erneut gelesen " + again);
    }
    return Delete();
}

Collection::Outcome Collection::Delete() {
    RecordDeletion deletion(engine_,
                            Charges() ? RecordDeletion::Records::Charges : RecordDeletion::Records::Calls);
    host_.Run(deletion);
    const RecordDeletion::Answer& a = deletion.AnswerOfA();
    const RecordDeletion::Answer& b = deletion.AnswerOfB();
    // Taken from the deletion itself, so B's answer is considered only if B was really asked.
    const bool networked = deletion.AskedB();
    const std::string file = PathText(saved_);
    auto why = [](const RecordDeletion::Answer& answer) {
        return answer.kind == RecordDeletion::Answer::Kind::Refused ? "sie hat das L\xF6schen abgelehnt"
                                                                    : "keine Antwort";
    };
    // Nothing was deleted anywhere; the reason given is A's.
    if (!a.Carried() && !(networked && b.Carried())) {
        Error(std::string("Die ") + What() + " wurden gespeichert (" + file +
              "), aber in der TK-Anlage nicht gel\xF6scht (" + why(a) + ").");
        return Outcome::NotDeleted;
    }
    // Exactly one exchange deleted its records; the reason quoted comes from the one that did not.
    if (networked && a.Carried() != b.Carried()) {
        const char* yes = a.Carried() ? "A" : "B";
        const char* no = a.Carried() ? "B" : "A";
        Error(std::string("In der TK-Anlage ") + yes + " wurden die " + What() +
              " gel\xF6scht, in der TK-Anlage " + no + " nicht (" + why(a.Carried() ? b : a) +
              "). Gesichert sind sie in " + file + ".");
        return Outcome::PartlyDeleted;
    }
    // What each exchange says it removed, against what was saved of it.
    bool differs = false;
    // An answer without a count cannot be compared and passes. With 40 saved and 41 reported, one
    // record went that the file may not hold, so the difference is reported.
    auto check = [&](const RecordDeletion::Answer& answer, std::uint16_t saved, const char* name) {
        if (!answer.count || *answer.count == saved)
            return;
        differs = true;
        Error(std::string("Die TK-Anlage") + (networked ? std::string(" ") + name : std::string()) + " hat " +
              std::to_string(*answer.count) + " Datens\xE4tze gel\xF6scht, gesichert sind " +
              std::to_string(saved) + ".");
    };
    check(a, read_.a, "A");
    if (networked)
        check(b, read_.b, "B");
    if (differs) {
        Error("Gesichert: " + file);
        return Outcome::CountDiffers;
    }
    // The two 16-bit counts are added as int, so the total cannot wrap.
    Info("Gel\xF6scht in der TK-Anlage: " + std::to_string(read_.a + read_.b) + " " + What());
    return Outcome::Deleted;
}

} // namespace kalvoran
