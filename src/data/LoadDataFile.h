#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/AnrDaten.h"
#include "data/DateiVersion.h"
#include "data/GebDaten.h"
#include "data/Message.h"

namespace kalvoran {

struct LoadResult {
    // Records were taken over (for a call file also an empty current file).
    bool Geladen = false;
    DateiVersion Version = DateiVersion::Unbekannt;
    // The count the file claims, and the records taken: only whole records
    // present, at most the container's capacity.
    std::uint32_t Angegeben = 0;
    std::uint16_t Uebernommen = 0;
    // The header was recognised but the count does not fit the file or the
    // container (or the count itself is missing); the user should be told.
    bool Beschaedigt = false;
    // Damaged so far that the file ends before its count.
    bool HeaderIncomplete = false;
};

// The message for a damaged file at `pfad`: how many of the claimed records
// were taken, or that the file ends inside its header.
Message DamagedMessage(const LoadResult& r, const std::string& pfad);

// Recognises the header of a charge (kind 0) or call file (kind 1) and fills
// the container, converting older versions. An unknown header leaves the
// container as it was and says nothing. Never reads past `bytes` nor stores
// past the container, whatever the count claims.
LoadResult LoadDataFile(std::string_view bytes, DatenArt art, GebDaten& geb, AnrDaten& anr);

// The same for one kind: a charge file into `geb`, a call file into `anr`.
LoadResult LoadDataFile(std::string_view bytes, GebDaten& geb);
LoadResult LoadDataFile(std::string_view bytes, AnrDaten& anr);

} // namespace kalvoran
