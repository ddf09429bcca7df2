#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;
class RecordDeletion;

// Where a collection runs: the window's modal operation dialog and automatic
// save, or the command line's driver and its --out file.
class CollectionHost {
public:
    virtual ~CollectionHost() = default;
    // Runs one operation on the exchange to its end.
    virtual void Run(Operation& operation) = 0;
    // Saves the records now in the container (GebDaten or AnrDaten) to a new
    // file. Returns the program's text of the path written, or an empty text
    // and in `failure` why nothing was saved.
    virtual std::string Save(bool charges, std::string& failure) = 0;
    // A line for the user; `error` marks a failure.
    virtual void Tell(const std::string& text, bool error) = 0;
    // The file `saved` reads back equal to what was read, and nothing is
    // deleted yet: the records it holds (charges or calls), for a copy that
    // must exist before they are gone from the exchange (the records archive).
    // Called before the statistics that precede the delete, again with the
    // fuller file after a reading again; the last call holds what is deleted.
    virtual void Verified(const std::string& /*saved*/, std::span<const GebSatz> /*charges*/,
                          std::span<const AnrSatz> /*calls*/) {}
};

struct CollectionOptions {
    // Further downloads after a time-out, a lost line or new records.
    int retries = 2;
    // Every records packet read twice (DoppeltLesen for the collection).
    bool doubleRead = true;
    // The record statistics before the download and before the delete; off,
    // an exchange without statistics can be collected at all.
    bool countCheck = true;
};

// The one rule by which the exchange's records are deleted: the exchange's
// record statistics, the download, the records read per exchange equal to
// those counts, the save, the saved file read back equal to what was read,
// the statistics again right before the delete (grown: read again), the
// delete, and each exchange's answer held against what was saved. Anything
// short of that deletes nothing.
class Collection {
public:
    enum class Records { Charges, Calls };
    enum class Outcome {
        Deleted,       // saved, verified and deleted in every exchange
        Empty,         // the exchange held none: nothing saved, nothing deleted
        NotRead,       // the download did not end normally
        NoStatistics,  // the exchange does not answer the statistics
        Incomplete,    // fewer records read than the exchange holds, or it kept growing
        NotSaved,      // the save failed or the file does not read back equal
        NotDeleted,    // saved; no exchange deleted
        PartlyDeleted, // saved; one exchange deleted, the other did not
        CountDiffers,  // saved and deleted, but the exchange removed another number
    };

    // The download fills `geb` or `anr`, by `records`.
    Collection(ConnectionEngine& engine, CollectionHost& host, GebDaten& geb, AnrDaten& anr, Records records,
               CollectionOptions options)
        : engine_(engine), host_(host), geb_(geb), anr_(anr), records_(records), options_(options) {}

    Outcome Run();
    // The program's text of the file saved, empty when nothing was saved.
    const std::string& Saved() const { return saved_; }

private:
    struct Counts {
        std::uint16_t a = 0, b = 0;
        bool operator==(const Counts&) const = default;
    };
    enum class Asked { Answered, NotSupported, Failed };

    bool Charges() const { return records_ == Records::Charges; }
    Outcome Steps();
    bool Networked() const;
    Asked AskCounts(Counts& counts, OperationResult& result);
    bool Download(Counts& read, OperationResult& result, const Counts* held);
    std::uint16_t InContainer() const;
    const char* What() const;
    bool SaveAndVerify();
    bool HoldsEverySaved() const;
    Outcome Delete();
    void Error(const std::string& text) { host_.Tell(text, true); }
    void Info(const std::string& text) { host_.Tell(text, false); }
    std::string CountList(const Counts& read, const Counts& held, bool onlyDiffering) const;
    std::span<const GebSatz> ChargesRead() const { return {geb_.Satz.data(), geb_.Anzahl}; }
    std::span<const AnrSatz> CallsRead() const { return {anr_.Satz.data(), anr_.Anzahl}; }

    ConnectionEngine& engine_;
    CollectionHost& host_;
    GebDaten& geb_;
    AnrDaten& anr_;
    Records records_;
    CollectionOptions options_;
    Counts read_;
    std::string saved_;
    // What the file saved holds, to replace it only while it still does.
    std::vector<GebSatz> savedCharges_;
    std::vector<AnrSatz> savedCalls_;
};

} // namespace kalvoran
