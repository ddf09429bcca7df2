#pragma once

class QWidget;

namespace kalvoran {

struct Registry;
struct GebDaten;

// The command "Aus dem Archiv öffnen…" and the archiving after the automatic
// save of a download, on the charge container given.
void RegisterArchive(Registry& e, GebDaten& geb);

// "Aus dem Archiv öffnen…": the period dialog, then the period's charges
// into the charge container and the evaluation window on them.
void OpenFromArchive(const Registry& e, QWidget* owner, GebDaten& geb);

} // namespace kalvoran
