/*
 * Checks that a save either puts the complete new content under its name or reports a failure,
 * leaving no temporary file behind. Most tests hand the writer the write and fsync functions of
 * Device, which pass calls on to the system, note what was flushed and can fail at a chosen point.
 * Results are then read back from a temporary folder: content, number of entries, order of flushes
 * and the reported stage and reason. Device keeps its state in static members, so it has to be
 * reset before each scenario. The last test races two threads with a writer that does not use
 * Device.
 */
#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/NativePath.h"
#include "data/AutosaveName.h"
#include "support/TempDir.h"

namespace kalvoran::platform {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Counts names directly in the folder, hidden ones included, so a temporary with a leading dot is
// noticed. "." and ".." are not counted.
std::size_t Entries(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Records which descriptors were flushed; fails the call chosen.
struct Device {
    // One entry for each fsync call in order: 0 for a file, 1 for a directory.
    static inline std::vector<int> synced;
    static inline int failSyncNumber = 0; // 1 = the first fsync fails
    // Bytes the device still accepts; SIZE_MAX stands for no limit in practice.
    static inline std::size_t writeRoom = SIZE_MAX;

    static ssize_t Write(int fd, const void* data, size_t size) {
        if (writeRoom == 0) {
            errno = ENOSPC;
            return -1;
        }
        // Writes as much as fits, as a nearly full disk does. With room for 4 bytes, a request for
        // 22 writes 4 and returns 4; the next call finds no room and fails with ENOSPC. The writer
        // therefore has to handle short writes.
        const size_t n = size < writeRoom ? size : writeRoom;
        writeRoom -= n;
        return ::write(fd, data, n);
    }
    static int Fsync(int fd) {
        struct stat st;
        ::fstat(fd, &st);
        // Noted before the failure is decided, so the size of the list is the number of the
        // current call. A failSyncNumber of 0 never matches, because the size is at least 1 here.
        synced.push_back(S_ISDIR(st.st_mode) ? 1 : 0);
        if (static_cast<int>(synced.size()) == failSyncNumber) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    }
    static void Reset() {
        synced.clear();
        failSyncNumber = 0;
        writeRoom = SIZE_MAX;
    }
    static FileCalls Calls() { return FileCalls{Write, Fsync}; }
};

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    TempDir dir_;
    AtomicFileWriter writer_{Device::Calls()};
};

TEST_F(AtomicFileWriterTest, ReplacesFlushesFileThenDirectoryAndLeavesNoTemporary) {
    const std::string path = dir_.File("a.Gds");
    WriteFile(path, "old");
    // The length is given because the content holds a zero byte; built from the bare literal, the
    // string would end after "new".
    ASSERT_TRUE(writer_.Write(path, std::string("new\0x", 5), nullptr));
    EXPECT_EQ(ReadFile(path), std::string("new\0x", 5));
    EXPECT_EQ(Entries(dir_.Path()), 1u);
    EXPECT_EQ(Device::synced, (std::vector<int>{0, 1})) << "file flushed before, directory after the rename";
}

// What the device does wrong, and how the writer names it.
struct DeviceFault {
    const char* what;
    // Copied to Device::failSyncNumber; 0 lets every flush succeed.
    int failSync;
    std::size_t room;
    const char* reason;
};
// The expected reason is in Latin-1, where \xE4 is the single byte for ä. The escape ends at the
// t, which is not a hex digit.
constexpr DeviceFault kFullDisk{"full disk", 0, 4, "Kein Platz auf dem Ger\xE4t"};
constexpr DeviceFault kFailingFileFlush{"failing flush of the file", 1, SIZE_MAX, "Eingabe-/Ausgabefehler"};

TEST_F(AtomicFileWriterTest, FailuresKeepTheOldFileAndSayWhy) {
    const DeviceFault cases[] = {kFullDisk, kFailingFileFlush};
    const std::string path = dir_.File("a.Gds");
    for (const DeviceFault& c : cases) {
        // Reset comes first, since it would otherwise wipe the fault set in the next two lines.
        Device::Reset();
        Device::failSyncNumber = c.failSync;
        Device::writeRoom = c.room;
        WriteFile(path, "the old content");
        WriteFailure failure;
        EXPECT_FALSE(writer_.Write(path, "completely new content", &failure)) << c.what;
        EXPECT_EQ(failure.stage, WriteFailure::Stage::Write) << c.what;
        EXPECT_EQ(failure.reason, c.reason) << c.what;
        EXPECT_EQ(ReadFile(path), "the old content") << c.what;
        // The one entry is the target itself.
        EXPECT_EQ(Entries(dir_.Path()), 1u) << c.what << ": temporary left behind";
    }
}

// The new content has its name once renamed, but without the directory on
// the device a power cut may bring the old one back: not a save.
TEST_F(AtomicFileWriterTest, AFailingFlushOfTheDirectoryFailsTheSave) {
    const std::string path = dir_.File("a.Gds");
    WriteFile(path, "old");
    // The first flush is the file's, the second the directory's.
    Device::failSyncNumber = 2;
    WriteFailure failure;
    EXPECT_FALSE(writer_.Write(path, "new", &failure));
    EXPECT_EQ(Device::synced, (std::vector<int>{0, 1}));
    EXPECT_EQ(failure.stage, WriteFailure::Stage::Write);
    EXPECT_EQ(failure.reason, "Eingabe-/Ausgabefehler");
    EXPECT_EQ(Entries(dir_.Path()), 1u) << "no temporary left behind";

    Device::Reset();
    // The count starts again after Reset, so this hits the first flush made while creating the
    // folder: MakeDirectories must report it too.
    Device::failSyncNumber = 1;
    std::string reason;
    EXPECT_FALSE(writer_.MakeDirectories(dir_.File("neu"), &reason));
    EXPECT_EQ(reason, "Eingabe-/Ausgabefehler");
}

TEST_F(AtomicFileWriterTest, KeepsTheModeOfTheTarget) {
    const std::string path = dir_.File("geheim.Gds");
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(writer_.Write(path, "new", nullptr));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(AtomicFileWriterTest, WritesThroughASymbolicLink) {
    std::filesystem::create_directory(dir_.File("echt"));
    const std::string target = dir_.File("echt/daten.Gds");
    WriteFile(target, "old");
    // The link's text is relative to the folder the link is in, not to the working directory, so
    // it must be resolved from there.
    std::filesystem::create_symlink("echt/daten.Gds", dir_.File("link.Gds"));
    ASSERT_TRUE(writer_.Write(dir_.File("link.Gds"), "new", nullptr));
    // A rename onto the link's own path would have replaced the link with a regular file and left
    // the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("link.Gds")));
    EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(AtomicFileWriterTest, RemovesTemporariesAKilledSaveLeftBehind) {
    const std::string path = dir_.File("a.Gds");
    // The names follow one pattern: a dot, the target's name, eight hex digits and .tmp. Only the
    // file that both belongs to a.Gds and is old may go; the other two each miss one of these
    // conditions.
    const std::string stale = dir_.File(".a.Gds.0123abcd.tmp");
    const std::string young = dir_.File(".a.Gds.89abcdef.tmp");
    const std::string foreign = dir_.File(".b.Gds.0123abcd.tmp");
    for (const std::string& p : {stale, young, foreign})
        WriteFile(p, "half");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(stale, old);
    std::filesystem::last_write_time(foreign, old);
    ASSERT_TRUE(writer_.Write(path, "new", nullptr));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young)) << "may belong to a save still running";
    EXPECT_TRUE(std::filesystem::exists(foreign)) << "another file's";
}

TEST_F(AtomicFileWriterTest, RefusesDirectoriesAndMissingFolders) {
    WriteFailure failure;
    // Both targets here fail at stage Create, unlike the write and flush errors above, which
    // report Write.
    EXPECT_FALSE(writer_.Write(dir_.Path(), "x", &failure));
    EXPECT_EQ(failure.stage, WriteFailure::Stage::Create);
    EXPECT_FALSE(writer_.Write(dir_.File("missing/x.bin"), "x", &failure));
    EXPECT_EQ(failure.stage, WriteFailure::Stage::Create);
    EXPECT_EQ(failure.reason, "Datei oder Verzeichnis nicht gefunden");
}

TEST_F(AtomicFileWriterTest, MakesDirectoriesWithTheirParents) {
    std::string reason;
    // The trailing slash is deliberate: a path ending in one must work like the same path without
    // it.
    ASSERT_TRUE(writer_.MakeDirectories(dir_.File("a/b/daten/"), &reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("a/b/daten")));
    EXPECT_TRUE(writer_.MakeDirectories(dir_.File("a/b/daten"), &reason)) << "exists already";
    // A regular file in the place of a parent folder cannot be passed through, so this must fail
    // with some reason; its wording is left open.
    WriteFile(dir_.File("datei"), "x");
    EXPECT_FALSE(writer_.MakeDirectories(dir_.File("datei/unter"), &reason));
    EXPECT_FALSE(reason.empty());
}

using Creation = FileWriter::Creation;

TEST_F(AtomicFileWriterTest, CreateNewMakesTheFileDurableAndRefusesEveryTakenName) {
    const std::string path = dir_.File("050398.Gds");
    ASSERT_EQ(writer_.CreateNew(path, std::string("new\0x", 5), nullptr), Creation::Created);
    EXPECT_EQ(ReadFile(path), std::string("new\0x", 5));
    EXPECT_EQ(Device::synced, (std::vector<int>{0, 1})) << "file flushed before, directory after the link";
    EXPECT_EQ(Entries(dir_.Path()), 1u) << "no temporary left";

    // A file, a directory and a link (even one that names nothing) all hold
    // the name; none of them is touched.
    std::filesystem::create_directory(dir_.File("ordner"));
    std::filesystem::create_symlink("nirgends.Gds", dir_.File("link.Gds"));
    for (const std::string& taken : {path, dir_.File("ordner"), dir_.File("link.Gds")}) {
        Device::Reset();
        EXPECT_EQ(writer_.CreateNew(taken, "other", nullptr), Creation::Taken) << taken;
        EXPECT_TRUE(Device::synced.empty()) << taken << ": nothing written";
    }
    EXPECT_EQ(ReadFile(path), std::string("new\0x", 5));
    // exists() follows links, so this shows that nothing was created through the dangling link.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("nirgends.Gds")));
    EXPECT_EQ(Entries(dir_.Path()), 3u);
}

TEST_F(AtomicFileWriterTest, CreateNewFailingLeavesNothingUnderTheName) {
    // The third case differs from Write: when the flush of the directory fails, the new file must
    // lose its name again, hence 0 entries for all three.
    const DeviceFault cases[] = {kFullDisk,
                                 kFailingFileFlush,
                                 {"failing flush of the directory", 2, SIZE_MAX, "Eingabe-/Ausgabefehler"}};
    const std::string path = dir_.File("050398.ANR");
    for (const DeviceFault& c : cases) {
        Device::Reset();
        Device::failSyncNumber = c.failSync;
        Device::writeRoom = c.room;
        WriteFailure failure;
        EXPECT_EQ(writer_.CreateNew(path, "the records", &failure), Creation::Failed) << c.what;
        EXPECT_EQ(failure.stage, WriteFailure::Stage::Write) << c.what;
        EXPECT_EQ(failure.reason, c.reason) << c.what;
        EXPECT_EQ(Entries(dir_.Path()), 0u) << c.what;
    }
    WriteFailure failure;
    EXPECT_EQ(writer_.CreateNew(dir_.File("fehlt/a.Gds"), "x", &failure), Creation::Failed);
    EXPECT_EQ(failure.stage, WriteFailure::Stage::Create);
}

// Two programs saving at the same moment: the name check and the creation
// are one step, so neither ever replaces the other's file.
TEST(AtomicFileWriterRace, TwoSaversOnOneNameAlwaysEndWithTwoFiles) {
    constexpr int kRounds = 100;
    TempDir dir;
    // Uses the default calls, not Device, whose static list and counters have no lock and would be
    // changed by both threads at once.
    AtomicFileWriter writer;
    for (int round = 0; round < kRounds; ++round) {
        // A fresh folder for each round, so both savers start with no name taken.
        const std::string workPath = dir.File(std::to_string(round)) + "/";
        std::filesystem::create_directory(workPath);
        // Both savers pass the same time, folder and extension, so they compete for the same
        // names.
        const LocalDateTime heute{1998, 3, 5, 10, 0, 0};
        std::atomic<int> ready{0};
        AutosaveAnlage made[2];
        const std::string bytes[2] = {"first saver's records", "second saver's records"};
        auto saver = [&](int i) {
            // Each thread counts itself and spins until the other has arrived, which brings the
            // two calls as close together as possible.
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            // Each thread fills only its own element, and the results are read after both joins,
            // so no lock is needed.
            made[i] = AutosaveCreate(writer, workPath, heute, false, ".Gds", bytes[i]);
        };
        std::thread a(saver, 0), b(saver, 1);
        a.join();
        b.join();
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(made[i].result, Creation::Created) << "round " << round;
        // Different names alone would not prove it: the contents are compared next, so that a file
        // overwritten by the other saver is noticed.
        ASSERT_NE(made[0].name, made[1].name) << "round " << round;
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(ReadFile(NativePath(made[i].name)), bytes[i]) << "round " << round << ": replaced";
        // Two files and nothing else, so no temporary is left either.
        ASSERT_EQ(Entries(workPath), 2u) << "round " << round;
    }
}

} // namespace
} // namespace kalvoran::platform
