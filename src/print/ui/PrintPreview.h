#pragma once

#include "print/PrintPages.h"

class QWidget;

namespace kalvoran {

// "Seitenansicht": the pages of a job in Qt's preview dialog, on the
// program's printer set-up and drawn as the print job draws them. Printing
// from the dialog prints them. Returns the dialog's result.
int PrintPreview(QWidget* owner, PrintSource& q);

} // namespace kalvoran
