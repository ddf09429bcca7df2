#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvoran {

// Why a write failed: the file (or its temporary) could not be created, or
// writing, flushing or replacing it failed. `reason` is the system's reason
// in German (Windows-1252), e.g. "Kein Platz auf dem Ger\xE4t".
struct WriteFailure {
    enum class Stage { Create, Write };
    Stage stage = Stage::Write;
    std::string reason;
};

// Where the core's files go. The platform layer provides the real one (a
// temporary file in the target's directory, flushed to the device, renamed
// over the target, the directory flushed; the target's mode kept, a symbolic
// link written through). Tests install their own to make writes fail.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces the file at `path` (a file-system path) by `bytes`; on failure
    // the old file is as it was.
    virtual bool Write(const std::string& path, std::string_view bytes, WriteFailure* failure) = 0;
    // Creates the file `path` with `bytes` only while no file (nor link) of
    // that name exists, in one step, so that two programs saving under the
    // same name at the same moment never replace each other's file: Taken
    // when the name exists (nothing written), Failed with *failure when the
    // file could not be made durable (nothing left under the name).
    enum class Creation { Created, Taken, Failed };
    virtual Creation CreateNew(const std::string& path, std::string_view bytes, WriteFailure* failure) = 0;
    // Creates the directory `path` and its parents where missing.
    virtual bool MakeDirectories(const std::string& path, std::string* reason) = 0;
};

// The writer in use: the one installed, else the platform's.
FileWriter& CurrentFileWriter();
// Defined by the platform layer.
FileWriter& PlatformFileWriter();

// Installs a writer for its lifetime (tests).
class ScopedFileWriter {
public:
    explicit ScopedFileWriter(FileWriter& writer);
    ~ScopedFileWriter();
    ScopedFileWriter(const ScopedFileWriter&) = delete;
    ScopedFileWriter& operator=(const ScopedFileWriter&) = delete;

private:
    FileWriter* previous_;
};

// For tests: while alive, every write fails as a device that fills up after
// `failAfterBytes` would, and leaves the old file as it was. It installs a
// failing writer; the platform's writer has no such hook.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::size_t failAfterBytes);
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    class Failing final : public FileWriter {
    public:
        bool Write(const std::string&, std::string_view, WriteFailure* failure) override;
        Creation CreateNew(const std::string&, std::string_view, WriteFailure* failure) override;
        bool MakeDirectories(const std::string& path, std::string* reason) override;
    };
    Failing writer_;
    ScopedFileWriter scope_{writer_};
};

// Writes a whole file through the current writer. On failure returns false
// and, when given, the failure in *failure or a short German reason in *error.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, WriteFailure* failure);
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Creates a new file through the current writer; never replaces one (see
// FileWriter::CreateNew).
FileWriter::Creation CreateFileAtomic(const std::string& path, std::string_view bytes, WriteFailure* failure);

// Reads a whole regular file. Returns nullopt when it cannot be opened or is a
// directory.
std::optional<std::string> ReadWholeFileBytes(const std::string& path);

} // namespace kalvoran
