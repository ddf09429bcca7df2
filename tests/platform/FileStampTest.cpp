/*
 * Checks that a file's stamp changes when the file is replaced, even by one of equal size within
 * the same clock tick: first on PosixFileStamp itself, then through the area code lookup, whose
 * cached directory must notice the new file.
 */
#include "platform/PosixFileStamp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "lists/Avon.h"
#include "settings/Grundeinst.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(FileStamp, OneStatTellsKindSizeTimeAndIdentity) {
    test::TempDir dir;
    const std::string datei = dir.File("a.dat");
    EXPECT_FALSE(platform::PosixFileStamp(datei).vorhanden);
    test::WriteFile(datei, "12345");
    const FileStamp a = platform::PosixFileStamp(datei);
    EXPECT_TRUE(a.vorhanden && a.regular && a.gueltig);
    EXPECT_EQ(a.size, 5u);
    // Same size, at once: only the identity of the replaced file differs.
    ASSERT_TRUE(WriteFileAtomic(datei, "54321"));
    EXPECT_NE(platform::PosixFileStamp(datei), a);
    const FileStamp ordner = platform::PosixFileStamp(dir.Path());
    EXPECT_TRUE(ordner.vorhanden);
    EXPECT_FALSE(ordner.regular);
}

TEST(FileStamp, TheKeptDirectorySeesAFileReplacedWithinOneTick) {
    test::TempDir dir;
    // Settings are global, so they are copied and put back at the end, as is the stamp source.
    const Grundeinst gesichert = Settings();
    SetFileStampSource(&platform::PosixFileStamp);
    Settings().AvonFile = dir.File("AVON.DAT");
    AreaCodeCache cache;
    std::string ort;
    // The three texts have the same length, so size gives no hint.
    for (const char* text : {"089:Aaaaa\n", "089:Bbbbb\n", "089:Ccccc\n"}) {
        ASSERT_TRUE(WriteFileAtomic(Settings().AvonFile, text));
        ASSERT_EQ(OrtNachschlagen(cache, nullptr, "0891", ort, 0), 1);
        // Skips "089:" and takes the five letters of the town.
        EXPECT_EQ(ort, std::string(text).substr(4, 5));
    }
    SetFileStampSource(nullptr);
    Settings() = gesichert;
}

} // namespace
} // namespace kalvoran
