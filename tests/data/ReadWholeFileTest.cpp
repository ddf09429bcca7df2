#include "data/ReadWholeFile.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(inhalt.Bytes.size(), static_cast<std::size_t>(kLeseGrenze));
    EXPECT_EQ(inhalt.Bytes.rfind("Gebuehrend. V3.00", 0), 0u);
}

} // namespace
} // namespace kalvoran
