/*
 * Checks the atomic file write in a real temporary directory: the target ends up with either the
 * complete new content or its untouched old content. The single directory entry counted at the end
 * shows that no helper file stays behind.
 */
#include "shell/util/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("a.bin");
    WriteFile(path, "old");
    // The explicit length 5 carries the embedded NUL and the x behind it; a plain literal would
    // end after "new".
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0x", 5)));
    EXPECT_EQ(ReadFile(path), std::string("new\0x", 5));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, FailureHalfWayKeepsOldFile) {
    TempDir dir;
    const std::string path = dir.File("a.bin");
    WriteFile(path, "the old content");
    std::string error;
    {
        // The inner block limits the fault to this one write, so the checks below read the file
        // without it.
        ScopedWriteFault fault(3);
        EXPECT_FALSE(WriteFileAtomic(path, "completely new content", &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(path), "the old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, RefusesDirectoriesAndMissingFolders) {
    TempDir dir;
    EXPECT_FALSE(WriteFileAtomic(dir.Path(), "x"));
    EXPECT_FALSE(WriteFileAtomic(dir.File("missing/x.bin"), "x"));
    EXPECT_FALSE(ReadWholeFileBytes(dir.Path()).has_value());
    EXPECT_FALSE(ReadWholeFileBytes(dir.File("none")).has_value());
}

} // namespace
} // namespace kalvoran
