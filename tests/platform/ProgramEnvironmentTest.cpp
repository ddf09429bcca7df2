/*
 * Checks where the program keeps its settings and data, depending on where its executable lies.
 * DetermineProgramDirectories starts from that directory and, when it can't be used or belongs to
 * an installation, turns to the user's directories from the XDG variables. InstalledShareDirectory
 * recognises an installation, and ProvideInstalledDefaults fills a user directory from the shared
 * one. The XDG variables hold for the whole process, so the tests remove them again before they
 * end.
 */
#include "platform/ProgramEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/TempDir.h"

namespace kalvoran::platform {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(ProgramEnvironment, WritableExecutableDirectoryIsTheProgramDirectory) {
    test::TempDir dir;
    const ProgramDirectories d = DetermineProgramDirectories(dir.Path());
    EXPECT_EQ(d.program, dir.Path() + "/");
    EXPECT_EQ(d.ini, dir.Path() + "/");
}

TEST(ProgramEnvironment, UnusableDirectoryFallsBackToUserDirectories) {
    test::TempDir home;
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    // The variables have to be set before this call, as the user directories are derived from
    // them; the directories themselves don't exist yet and are created by it.
    const ProgramDirectories d = DetermineProgramDirectories(home.Path() + "/gibt/es/nicht");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(d.program, home.Path() + "/data/kalvoran/");
    EXPECT_EQ(d.ini, home.Path() + "/config/kalvoran/");
    EXPECT_TRUE(IsDirectory(d.program));
    EXPECT_TRUE(IsDirectory(d.ini));
}

// PREFIX/bin beside PREFIX/share/kalvoran is an installed program: its
// settings and data go to the user's directories even where bin/ is writable,
// unless an administrator put a Kalvoran.ini there.
TEST(ProgramEnvironment, InstalledProgramUsesTheUserDirectories) {
    test::TempDir prefix;
    ASSERT_EQ(::mkdir((prefix.Path() + "/bin").c_str(), 0755), 0);
    const std::string bin = prefix.Path() + "/bin/";
    EXPECT_EQ(InstalledShareDirectory(bin), "") << "no share/kalvoran: a build tree";
    EXPECT_EQ(DetermineProgramDirectories(bin).program, bin);

    ASSERT_EQ(::mkdir((prefix.Path() + "/share").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((prefix.Path() + "/share/kalvoran").c_str(), 0755), 0);
    EXPECT_EQ(InstalledShareDirectory(bin), prefix.Path() + "/share/kalvoran/");
    // Having share/kalvoran beside it isn't enough: prefix/share/ has the same neighbour but isn't
    // bin/, so the answer stays empty.
    EXPECT_EQ(InstalledShareDirectory(prefix.Path() + "/share/"), "");
    test::TempDir home;
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.Path() + "/config").c_str(), 1);
    // Taken before the ini file is written: the same bin/ gives the user's directories now and
    // itself once the file is there.
    const ProgramDirectories installed = DetermineProgramDirectories(bin);
    test::WriteFile(bin + "Kalvoran.ini", "[Init]\r\n");
    const ProgramDirectories administered = DetermineProgramDirectories(bin);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(installed.program, home.Path() + "/data/kalvoran/");
    EXPECT_EQ(installed.ini, home.Path() + "/config/kalvoran/");
    EXPECT_EQ(administered.program, bin);
}

TEST(ProgramEnvironment, InstalledDefaultsAreCopiedOnlyWhereMissing) {
    test::TempDir share, user;
    ASSERT_EQ(::mkdir((share.Path() + "/daten").c_str(), 0755), 0);
    test::WriteFile(share.File("Kalvoran.Tip"), "Tip,neu\r\n");
    test::WriteFile(share.File("daten/DienstNst.Txt"), "Maske\r\n");
    // The user already has this file, so the shared Tip,neu must not replace it, while
    // DienstNst.Txt is missing and gets copied.
    test::WriteFile(user.File("Kalvoran.Tip"), "Tip,eigener\r\n");
    ProvideInstalledDefaults(share.Path() + "/", user.Path() + "/");
    EXPECT_EQ(test::ReadFile(user.File("Kalvoran.Tip")), "Tip,eigener\r\n");
    EXPECT_EQ(test::ReadFile(user.File("daten/DienstNst.Txt")), "Maske\r\n");
}

TEST(ProgramEnvironment, ExecutableDirectoryEndsWithSeparator) {
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
}

} // namespace
} // namespace kalvoran::platform
