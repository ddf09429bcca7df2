#pragma once

namespace kalvoran {

struct Erweiterungen;
class PbxConnection;

// The settings dialog "GrundeinstDlg" with its location read, and the
// configuration read behind "Abgleichen" of the participants dialog.
void KonfigRegistrieren(Erweiterungen& e, PbxConnection& pbx);

} // namespace kalvoran
