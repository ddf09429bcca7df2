#pragma once

namespace kalvoran::cli {

// The helpers' stderr carries the command's German messages only: Qt's own
// debug, info and warning output (platform notes such as "This plugin does
// not support propagateSizeHints()") is dropped; critical and fatal messages
// still come through.
void SilenceQtMessages();

} // namespace kalvoran::cli
