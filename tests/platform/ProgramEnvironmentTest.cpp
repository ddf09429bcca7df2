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
    const ProgramDirectories d = DetermineProgramDirectories(home.Path() + "/gibt/es/nicht");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(d.program, home.Path() + "/data/kalvoran/");
    EXPECT_EQ(d.ini, home.Path() + "/config/kalvoran/");
    EXPECT_TRUE(IsDirectory(d.program));
    EXPECT_TRUE(IsDirectory(d.ini));
}

TEST(ProgramEnvironment, ExecutableDirectoryEndsWithSeparator) {
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
}

} // namespace
} // namespace kalvoran::platform
