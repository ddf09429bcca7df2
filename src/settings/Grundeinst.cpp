#include "settings/Grundeinst.h"

#include "base/FileDialog.h"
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

namespace {
// The program's file dialogs start in the working folder. Set while the
// statics are built, so that it holds before any dialog can run; this file is
// linked wherever the settings are.
[[maybe_unused]] const bool g_fileDialogsStartInWorkPath = [] {
    SetFileDialogStartDirectory([] { return Settings().WorkPath; });
    return true;
}();
} // namespace

void UpdateDdeMode(const Grundeinst& settings) {
    DdeMode = settings.DdeOn;
}

void UpdateLinkChecksumBase(const Grundeinst& settings) {
    LinkChecksumBase = settings.AnlSwVersion == 50 ? 0xB000 : 0x8000;
}

} // namespace kalvoran
