#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "settings/Grundeinst.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran::test {

// Fresh default settings whose ini file and per-user store live in a
// temporary directory; no tip file, so no dialog pops up unasked.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Settings() = Grundeinst{};
        Settings().IniPath = dir.File("Kalvoran.ini");
        Settings().TipFile = dir.File("Kalvoran.Tip");
        Settings().TipOfDay = 0;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.Path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.Path()));
    }
    void TearDown() override { Settings() = Grundeinst{}; }

    std::string Ini() const { return ReadFile(dir.File("Kalvoran.ini")); }

    TempDir dir;
    ScriptedMessageBoxes boxes;
};

// Saves a rendering of w when KALVORAN_SCREENSHOT_DIR names a directory, so
// the screens can be looked at.
inline QImage Bildschirmfoto(QWidget* w, const QString& name) {
    const QImage image = w->grab().toImage();
    const QByteArray ziel = qgetenv("KALVORAN_SCREENSHOT_DIR");
    if (!ziel.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(ziel)).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace kalvoran::test
