#pragma once

#include <string>

#include "data/DateiVersion.h"
#include "data/Unsaved.h"

namespace kalvoran {

// The question before the records of that kind are deleted in the exchange:
// the usual one, preceded by a warning when the records the last download
// brought since the start have not been saved and read back yet (the marks
// of that kind's container; deleting them would lose them for good). The
// user may still go on.
std::string DeleteQuestion(DatenArt art, const RecordMarks& marks);

} // namespace kalvoran
