#pragma once

namespace kalvoran {

struct Erweiterungen;

// The settings dialog "GrundeinstDlg" with its location read, and the
// configuration read behind "Abgleichen" of the participants dialog.
void KonfigRegistrieren(Erweiterungen& e);

} // namespace kalvoran
