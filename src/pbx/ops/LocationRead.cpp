#include "pbx/ops/LocationRead.h"

#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void LocationRead::Begin(OperationDialog& dialog) {
    complete_ = gotCountry_ = gotArea_ = false;
    cutCodes_.clear();
    engine_.Link().CtiCountryCodeQuery();
    engine_.ArmReplyTimer(&dialog);
}

void LocationRead::Take(std::string& setting, const std::string& code) {
    // A longer code cannot be dialled from the settings' fields anyway; keep
    // its start (the part that selects the country or town) and tell.
    if (code.size() > kCodeMax) {
        if (!cutCodes_.empty())
            cutCodes_ += ", ";
        cutCodes_ += code;
    }
    setting = code.substr(0, kCodeMax);
}

void LocationRead::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    Grundeinst& s = engine_.Settings();
    if (auto country = ReadCountryCode(message)) {
        Take(s.EigeneLkz, "00" + *country);
        gotCountry_ = true;
        engine_.Link().CtiAreaCodeQuery();
    } else if (auto area = ReadAreaCode(message)) {
        if (area->empty())
            s.EigeneOkz.clear();
        else
            Take(s.EigeneOkz, "0" + *area);
        gotArea_ = true;
        engine_.Link().CtiPttFactorQuery();
    } else if (auto factor = ReadPttFactor(message)) {
        s.PTTFaktor = *factor;
        // A price reply alone (a frame left over from an earlier connection
        // that the exchange sends again) ends the read as well, but the codes
        // shown are then still the old ones: not a complete read.
        complete_ = gotCountry_ && gotArea_;
        dialog.CloseCompleted();
    } else if (message.Command() == 0x2C || message.Command() == 0x3C) {
        dialog.CloseCompleted();
    }
}

} // namespace kalvoran
