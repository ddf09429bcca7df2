#include "shell/ui/QtSetup.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kalvoran {
namespace {

class DialogFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Before the first show: the window is not mapped yet, so the new
        // flags cost no flicker.
        if (e->type() != QEvent::Polish)
            return false;
        auto* dlg = qobject_cast<QDialog*>(obj);
        if (!dlg || !dlg->isWindow())
            return false;
        const Qt::WindowFlags alt = dlg->windowFlags();
        // A dialog that asks for minimise or maximise itself keeps them.
        Qt::WindowFlags neu = alt | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint;
        if (neu != alt)
            dlg->setWindowFlags(neu);
        return false;
    }
};

} // namespace

bool LoadQtTranslation(QApplication& app) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QApplication::installTranslator(qt);
}

void InstallDialogFrame(QApplication& app) {
    app.installEventFilter(new DialogFrame(&app));
}

} // namespace kalvoran
