/*
 * Checks the period entered in a save dialog and writes the charge records inside a period to a
 * file, alone or behind those the file already holds. SaveChargesRange collects the records in
 * memory and calls DateiSchreiben once at the end, so each earlier return leaves the old file
 * untouched. It filters by the container's own VonDatum and BisDatum, not by a PeriodInput.
 * Failures are reported as messages to show.
 */
#include "data/SaveChargesRange.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "data/DateiFormat.h"
#include "data/DatumsSchluessel.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"

namespace kalvoran {

namespace {
constexpr unsigned kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month indexes the table, so it must already be 1..12; CheckPeriod tests the months first for
// this reason.
bool TagGueltig(unsigned tag, unsigned monat) {
    return tag >= 1 && tag <= kMonthLength[monat - 1];
}
} // namespace

int CheckPeriod(const PeriodInput& e) {
    if (e.VonMonat < 1 || e.VonMonat > 12 || e.BisMonat < 1 || e.BisMonat > 12)
        return message::kMonat;
    if (!TagGueltig(e.VonTag, e.VonMonat) || !TagGueltig(e.BisTag, e.BisMonat))
        return message::kTag;
    // Compares the dates after they are narrowed to bytes, in the form the container keeps. Equal
    // days pass: a period of one day is valid.
    const Datum von = VonDatumAus(e), bis = BisDatumAus(e);
    if (Tagesnummer(bis.Jahr, bis.Monat, bis.Tag) < Tagesnummer(von.Jahr, von.Monat, von.Tag))
        return message::kZeitrahmen;
    return 0;
}

Datum VonDatumAus(const PeriodInput& e) {
    return {static_cast<std::uint8_t>(e.VonJahr), static_cast<std::uint8_t>(e.VonMonat),
            static_cast<std::uint8_t>(e.VonTag)};
}

Datum BisDatumAus(const PeriodInput& e) {
    return {static_cast<std::uint8_t>(e.BisJahr), static_cast<std::uint8_t>(e.BisMonat),
            static_cast<std::uint8_t>(e.BisTag)};
}

std::optional<Message> DateiSchreiben(const std::string& pfad, std::string_view bytes) {
    const std::string native = NativePath(pfad);
    std::error_code ec;
    const std::filesystem::path ziel(native);
    // A bare file name has no parent path; "." then makes the test below look at the current
    // directory.
    const std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : ".";
    if (native.empty() || std::filesystem::is_directory(ziel, ec) ||
        !std::filesystem::is_directory(ordner, ec))
        return Message{message::kErzeugen, message::kFehler, pfad};
    WriteFailure fehler;
    if (WriteFileAtomic(native, bytes, &fehler))
        return std::nullopt;
    // The temporary file could not even be created: the directory refuses
    // new files, which the user knows as "cannot be created".
    const int text = fehler.stage == WriteFailure::Stage::Create ? message::kErzeugen : message::kSchreiben;
    return Message{text, message::kFehler, pfad, 0, 0, fehler.reason};
}

std::optional<Message> CreateDirectory(const std::string& verzeichnis, const std::string& pfad) {
    std::string reason;
    // An empty directory name counts as success: there is nothing to create.
    if (verzeichnis.empty() || CurrentFileWriter().MakeDirectories(NativePath(verzeichnis), &reason))
        return std::nullopt;
    return Message{message::kErzeugen, message::kFehler, pfad, 0, 0, reason};
}

SaveResult SaveChargesRange(const GebDaten& daten, const std::string& pfad, SaveMode mode) {
    SaveResult r;
    std::vector<GebSatz> records;
    records.reserve(GebDaten::kCapacity);

    std::error_code ec;
    // Appending to a file that does not exist yet skips this block and simply writes a new one.
    if (mode == SaveMode::Append && std::filesystem::exists(NativePath(pfad), ec)) {
        DateiInhalt alt = ReadWholeFile(pfad);
        if (!alt.Fehler && alt.Bytes.size() > kGebDateiMax)
            alt.Fehler = Message{message::kFilegroesse, message::kFehler, pfad};
        if (alt.Fehler) {
            // The old file stays; the save then fails as if it could not be
            // created, as it always did.
            r.Notices = {*alt.Fehler, Message{message::kErzeugen, message::kFehler, pfad}};
            return r;
        }
        // The old file is loaded into containers of its own, so that the records in daten stay as
        // they are.
        auto gelesen = std::make_unique<GebDaten>();
        auto anr = std::make_unique<AnrDaten>();
        const LoadResult l = LoadDataFile(alt.Bytes, DatenArt::Charges, *gelesen, *anr);
        if (l.Version != DateiVersion::GebV300)
            return r; // not a current file: left alone, without a message
        if (l.Beschaedigt) {
            // Appending would silently drop what the damaged file claims to
            // hold; leave it for the user to look at.
            r.Notices = {DamagedMessage(l, pfad)};
            return r;
        }
        records.assign(gelesen->Satz.begin(), gelesen->Satz.begin() + gelesen->Anzahl);
    }

    const std::uint16_t von = Tagesnummer(daten.VonDatum.Jahr, daten.VonDatum.Monat, daten.VonDatum.Tag);
    const std::uint16_t bis = Tagesnummer(daten.BisDatum.Jahr, daten.BisDatum.Monat, daten.BisDatum.Tag);
    const std::size_t n = std::min<std::size_t>(daten.Anzahl, GebDaten::kCapacity);
    std::size_t genommen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const GebSatz& s = daten.Satz[i];
        const std::uint16_t tag = Tagesnummer(s.Jahr, s.Monat, s.Tag);
        // Both ends belong to the period.
        if (tag < von || tag > bis)
            continue;
        // The limit includes the old records. With 1990 in the file and 15 new ones in the period,
        // 10 are added, the message is given once and the file is still written, with Complete
        // false.
        if (records.size() >= GebDaten::kCapacity) {
            r.Notices.push_back(Message{message::kMaximum, message::kInfo, "", 0, 0});
            break;
        }
        records.push_back(s);
        ++genommen;
    }

    if (auto fehler = DateiSchreiben(pfad, GebDateiBytes(records))) {
        r.Notices.push_back(*fehler);
        return r;
    }
    r.Written = true;
    r.Anzahl = static_cast<std::uint16_t>(records.size());
    // Measured against all of daten, not just the period: 80 of 100 records taken gives Written
    // true but Complete false. Records already in the file do not count.
    r.Complete = genommen == n;
    return r;
}

} // namespace kalvoran
