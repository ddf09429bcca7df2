#pragma once

namespace kalvoran {

struct Erweiterungen;
class IntTlnListe;
class PbxConnection;

// The settings dialog "GrundeinstDlg" with its location read, and the
// configuration read behind "Abgleichen" of the participants dialog.
void KonfigRegistrieren(Erweiterungen& e, PbxConnection& pbx, IntTlnListe& intTln);

} // namespace kalvoran
