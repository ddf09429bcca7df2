/*
 * Turns Message values into text and message boxes, one box for each message, in list order.
 */
#include "data/Message.h"

#include "base/MessageBox.h"
#include "base/StringTable.h"

namespace kalvoran {

std::string MessageText(const Message& m) {
    std::string text = FormatId(m.TextId, m.Pfad.c_str(), m.Number1, m.Number2);
    // Appended after formatting, so a percent sign in the reason is not taken as a format
    // directive.
    if (!m.Reason.empty())
        text += "\n" + m.Reason;
    return text;
}

void ShowMessage(const Message& m) {
    const unsigned icon = m.TitleId == message::kInfo ? MB_ICONINFORMATION : MB_ICONERROR;
    if (m.Reason.empty())
        MsgBoxFmt(m.TextId, m.TitleId, MB_OK | icon, m.Pfad.c_str(), m.Number1, m.Number2);
    else
        ShowMessageBox(MessageText(m), LoadStr(m.TitleId), MB_OK | icon);
}

void ShowMessages(const Messages& m) {
    for (const Message& einzeln : m)
        ShowMessage(einzeln);
}

} // namespace kalvoran
