/*
 * Checks the translation between stored paths, in Windows-1252 with backslashes, and file system
 * paths, in UTF-8 with slashes, then the splitting of paths and the joining with the program
 * directory. ProgramPath fills dest even when it returns false. The program directory is shared
 * state, so the last test saves it first and restores it at the end.
 */
#include "base/NativePath.h"

#include <gtest/gtest.h>

#include "base/ProgramPath.h"

namespace kalvoran {
namespace {

TEST(NativePath, TurnsStoredPathsIntoFileSystemPaths) {
    EXPECT_EQ(NativePath("/opt/kalvoran/daten\\DienstNst.Txt"), "/opt/kalvoran/daten/DienstNst.Txt");
    EXPECT_EQ(NativePath("daten\\Geb\xFChren.Gds"), "daten/Geb\xC3\xBChren.Gds");
    EXPECT_EQ(FromNativePath("/tmp/Geb\xC3\xBChren.Gds"), "/tmp/Geb\xFChren.Gds");
}

TEST(NativePath, SplitsAtAnySeparator) {
    EXPECT_EQ(FileNamePart("C:\\a\\b.TLB"), "b.TLB");
    EXPECT_EQ(FileNamePart("/a/b/c.Gds"), "c.Gds");
    EXPECT_EQ(FileNamePart("A:x.txt"), "x.txt");
    EXPECT_EQ(FileNamePart("plain"), "plain");
    // The directory part keeps its closing separator, so that a name can be appended directly.
    EXPECT_EQ(DirectoryPart("/a/b\\c.Gds"), "/a/b\\");
    EXPECT_EQ(DirectoryPart("plain"), "");
}

TEST(ProgramPath, JoinsDirectoryAndRefusesOverlongDirectory) {
    const std::string saved = ProgramDirectory();
    std::string dest;
    SetProgramDirectory("/opt/kalvoran/");
    EXPECT_TRUE(ProgramPath(dest, "Kalvoran.ini"));
    EXPECT_EQ(dest, "/opt/kalvoran/Kalvoran.ini");

    SetProgramDirectory("/" + std::string(242, 'd') + "/"); // 244 with separators
    EXPECT_FALSE(ProgramPath(dest, "Kalvoran.ini"));
    EXPECT_EQ(dest, ProgramDirectory() + "?");

    SetProgramDirectory("/" + std::string(241, 'd') + "/"); // 243
    // 243 characters of directory and 12 of file name make exactly 255.
    EXPECT_TRUE(ProgramPath(dest, "Kalvoran.ini"));
    EXPECT_EQ(dest.size(), 255u); // cut to the path limit
    SetProgramDirectory(saved);
}

} // namespace
} // namespace kalvoran
