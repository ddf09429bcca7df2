/*
 * Defines the shared start flag, 0 until a command sets it.
 */
#include "pbx/ops/OperationStartFlag.h"

namespace kalvoran {

std::uint32_t OperationStartFlag = 0;

} // namespace kalvoran
