#include "data/ReadWholeFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(ReadWholeFile, HugeFileIsReadOnlyInPart) {
    test::TempDir dir;
    const std::string pfad = dir.File("gross.Gds");
    test::WriteFile(pfad, "Gebuehrend. V3.00");
    std::filesystem::resize_file(pfad, 64ull * 1024 * 1024); // sparse: costs no disk
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    EXPECT_FALSE(inhalt.Fehler);
    EXPECT_EQ(inhalt.Bytes.size(), static_cast<std::size_t>(kReadLimit));
    EXPECT_EQ(inhalt.Bytes.rfind("Gebuehrend. V3.00", 0), 0u);
}

// A named pipe chosen in place of a data file: without a writer its open
// would wait for ever. Refused like a file that cannot be opened. (The test
// keeps a writer open so that a wrong answer shows instead of hanging.)
TEST(ReadWholeFile, NamedPipeIsRefusedWithoutWaiting) {
    test::TempDir dir;
    const std::string pfad = dir.File("rohr.Gds");
    ASSERT_EQ(::mkfifo(pfad.c_str(), 0600), 0);
    const int schreiber = ::open(pfad.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(schreiber, 0);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    ::close(schreiber);
    ASSERT_TRUE(inhalt.Fehler);
    EXPECT_EQ(inhalt.Fehler->TextId, message::kOeffnen);
    EXPECT_EQ(inhalt.Fehler->Pfad, pfad);
}

} // namespace
} // namespace kalvoran
