#pragma once

#include <cstdint>

namespace kalvoran {

// Set to 1 by every command that opens an operation dialog, just before the
// dialog is shown; the dialog clears it when it starts its operation, so that
// an operation starts exactly once however often its dialog is activated.
extern std::uint32_t OperationStartFlag;

} // namespace kalvoran
