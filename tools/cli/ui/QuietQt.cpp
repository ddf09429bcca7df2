/*
 * Filters Qt's messages in two places: logging category rules stop them early, and a handler
 * catches what still passes.
 */
#include "cli/ui/QuietQt.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace kalvoran::cli {

namespace {

// Critical and fatal messages go on to this handler.
QtMessageHandler previous = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    if (previous)
        previous(type, context, text);
}

} // namespace

void SilenceQtMessages() {
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    previous = qInstallMessageHandler(Handler);
}

} // namespace kalvoran::cli
