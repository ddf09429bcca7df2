/*
 * Starts the program as a real process, waits until a local socket of the agreed name accepts a
 * connection, then starts it again with the same environment and arguments. The second process has
 * to exit normally with code 0 within ten seconds while the first is still running. Both share the
 * name in KALVORAN_INSTANZ, which the test itself probes too, so the probe must succeed before the
 * second start.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestPaths.h"
#include <cstdlib>

// The program itself, started twice: the second start finds the first, hands
// over and ends with code 0 while the first keeps running.
namespace kalvoran {
namespace {

QDir ProgrammVerzeichnis() {
    return QDir(QString::fromStdString(test::BinDir()));
}

TEST(SecondInstance, SecondStartEndsWithZeroAndTheFirstKeepsRunning) {
    int argc = 0;
    // An application object is made here only if none exists yet. Otherwise app stays null, and
    // the delete at the end does nothing. It keeps a reference to argc, so argc has to outlive it.
    QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, nullptr);
    const QDir bin = ProgrammVerzeichnis();
    const QString exe = bin.filePath(QStringLiteral("kalvoran"));
    ASSERT_TRUE(QFile::exists(exe)) << exe.toStdString();

    test::TempDir dir;
    const QString name = QString::fromStdString(dir.File("instanz"));
    const QString ini = QStringLiteral("e2e-instanz-%1.ini").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KALVORAN_INSTANZ"), name);

    QProcess erste;
    erste.setProcessEnvironment(env);
    erste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    erste.start(exe, {QStringLiteral("-c") + ini});
    ASSERT_TRUE(erste.waitForStarted(5000));
    bool lauscht = false;
    // A started process need not be listening yet. Up to 100 rounds of at most 100 ms connecting
    // plus 100 ms sleep bound the wait at roughly 20 seconds.
    for (int i = 0; i < 100 && !lauscht; ++i) {
        QLocalSocket probe;
        probe.connectToServer(name);
        lauscht = probe.waitForConnected(100);
        if (!lauscht)
            QThread::msleep(100);
    }
    ASSERT_TRUE(lauscht) << "the first instance does not listen";

    QProcess zweite;
    zweite.setProcessEnvironment(env);
    zweite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zweite.start(exe, {QStringLiteral("-c") + ini});
    ASSERT_TRUE(zweite.waitForFinished(10000));
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite.exitCode(), 0);
    EXPECT_EQ(erste.state(), QProcess::Running);

    erste.kill();
    erste.waitForFinished(5000);
    QFile::remove(bin.filePath(ini));
    delete app;
}

} // namespace
} // namespace kalvoran
