// Entry point of the widget tests: one QApplication for all of them, on the
// platform ctest selects (offscreen).
#include <QApplication>
#include <QEvent>
#include <QSettings>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

#include "shell/ui/HelpWindow.h"
#include "shell/ui/StatusBar.h"
#include "support/FreshProgramState.h"
#include "support/TempDir.h"
#include "support/ui/TestScope.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace {

// What the widget side holds for the run: the registry and the connection to
// the exchange (both made anew), the help window, the per-user store.
void ResetWidgetState() {
    kalvoran::test::EndTestScope();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kalvoran::test::BeginWindowSide();
    kalvoran::HelpWindow::Close();
    QCoreApplication::setOrganizationName({});
    QCoreApplication::setApplicationName(QStringLiteral("kalvoran_ui_tests"));

    // A test's per-user store lives in a folder of its own, never in the
    // user's; it is removed when the next test starts.
    static std::unique_ptr<kalvoran::test::TempDir> store;
    store = std::make_unique<kalvoran::test::TempDir>();
    const QString path = QString::fromStdString(store->Path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

} // namespace

int main(int argc, char** argv) {
    // ctest lists the tests by running this program without the test's
    // environment; without a display Qt would abort there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    kalvoran::test::InstallFreshProgramState(ResetWidgetState, [] {
        // The test's windows are gone by now; what they used goes with them.
        kalvoran::test::EndTestScope();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kalvoran::test::EndWindowSide();
    });
    return RUN_ALL_TESTS();
}
