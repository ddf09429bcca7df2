#pragma once

namespace kalvoran {

struct Registry;
class IntTlnListe;
class PbxConnection;

// The settings dialog "GrundeinstDlg" with its location read, and the
// configuration read behind "Abgleichen" of the participants dialog.
void RegisterConfiguration(Registry& e, PbxConnection& pbx, IntTlnListe& intTln);

} // namespace kalvoran
