#pragma once

#include <string>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"

namespace kalvoran {

// The commands around the data files, on the containers they are given and
// the settings (GebFile, AnrFile, WorkPath, AsciiTrenner, PTTFaktor, FwzKz). They
// show their messages themselves, through the message box service; owner is
// the owning widget or none.

// Open dialog for a charge or call file, then loads it into the container.
// On success the path becomes GebFile or AnrFile. True when records were
// loaded.
bool OpenDataFile(GebDaten& geb, void* owner = nullptr);
bool OpenDataFile(AnrDaten& anr, void* owner = nullptr);

// Reads and loads the file at `pfad` with the messages of a load (no dialog).
bool LoadDataFileAt(const std::string& pfad, GebDaten& geb);
bool LoadDataFileAt(const std::string& pfad, AnrDaten& anr);

// Saves the whole charge container under today's name in WorkPath (created
// when missing) after a download; the name becomes GebFile. Never replaces a
// file: when today's name is taken, the next free one of the day is used and
// named in a message. True when the file was written.
bool AutosaveCharges(GebDaten& geb);

// The same for the call container (today's name with ".ANR"); the name
// becomes AnrFile. No call export.
bool AutosaveCalls(AnrDaten& anr);

// The "save" command of the evaluation: the extended save dialog, then the
// chosen range into a new or an extended file, optionally the ASCII export.
bool SaveCharges(GebDaten& geb, void* owner = nullptr);

// Writes the whole call container to AnrFile, then the call export.
bool SaveCalls(AnrDaten& anr);

// The ASCII exports beside a charge file just written, and beside AnrFile.
// Each asks before replacing an existing export. True when written.
bool ExportChargesAscii(const GebDaten& geb, const std::string& gebPfad);

// Before the program closes: for downloaded charges and calls that were not
// saved, asks whether to save them (Yes: the charge save dialog; the calls
// under today's name), No closes without, Cancel stays. False when the
// program is to stay open.
bool SaveUnsaved(GebDaten& geb, AnrDaten& anr, void* owner);

// The same question before a download or a load replaces the container
// (40308 / 40309): Yes saves first, No goes on without. False when the
// download or load is not to run (Cancel, or the save was cancelled or failed).
bool SaveBeforeReplacing(GebDaten& geb, void* owner);
bool SaveBeforeReplacing(AnrDaten& anr, void* owner);
bool ExportCallsAscii(const AnrDaten& anr);

} // namespace kalvoran
