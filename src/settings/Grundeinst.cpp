#include "settings/Grundeinst.h"

#include "settings/SettingsTable.h"

namespace kalvoran {

std::uint32_t DdeMode = 0;
std::uint16_t LinkChecksumBase = 0xB000;

Grundeinst::Grundeinst() {
    ApplySettingDefaults(*this, false);
}

Grundeinst& Settings() {
    static Grundeinst settings;
    return settings;
}

void UpdateDdeMode(const Grundeinst& settings) {
    DdeMode = settings.DdeOn;
}

void UpdateLinkChecksumBase(const Grundeinst& settings) {
    LinkChecksumBase = settings.AnlSwVersion == 50 ? 0xB000 : 0x8000;
}

} // namespace kalvoran
