/*
 * Adds a label and its control to a form, the label parented to the form's widget and its mnemonic
 * bound to the control.
 */
#include "base/ui/FormRows.h"

#include <QFormLayout>
#include <QLabel>

#include "base/ui/QtText.h"

namespace kalvoran {

void AddBuddyRow(QFormLayout& form, std::string_view label, QWidget* buddy, QLayout* field) {
    auto* text = new QLabel(ToQString(label), form.parentWidget());
    text->setBuddy(buddy);
    if (field)
        form.addRow(text, field);
    else
        form.addRow(text, buddy);
}

} // namespace kalvoran
