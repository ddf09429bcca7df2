#pragma once

namespace kalvoran {

struct Erweiterungen;
class IntTlnListe;

// The settings dialog "GrundeinstDlg" with its location read, and the
// configuration read behind "Abgleichen" of the participants dialog.
void KonfigRegistrieren(Erweiterungen& e, IntTlnListe& intTln);

} // namespace kalvoran
