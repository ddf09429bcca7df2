/*
 * Routes whole-file writes through one exchangeable writer and reads whole files back. The free
 * functions ask CurrentFileWriter at each call, so a writer installed by a scope object takes
 * effect at once and the platform's returns when the outermost scope ends.
 */
#include "base/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kalvoran {

namespace {
// The platform's durable write is the process's one way to write a file;
// only a test's scope puts another in front of it.
FileWriter* g_installed = nullptr;
} // namespace

FileWriter& CurrentFileWriter() {
    return g_installed ? *g_installed : PlatformFileWriter();
}

// Remembering the previous writer lets scopes nest. They must end in reverse order, and the writer
// must outlive its scope, because only its address is kept.
ScopedFileWriter::ScopedFileWriter(FileWriter& writer) : previous_(g_installed) {
    g_installed = &writer;
}

ScopedFileWriter::~ScopedFileWriter() {
    g_installed = previous_;
}

ScopedWriteFault::ScopedWriteFault(std::size_t /*failAfterBytes*/) {}

bool ScopedWriteFault::Failing::Write(const std::string&, std::string_view, WriteFailure* failure) {
    if (failure)
        *failure = WriteFailure{WriteFailure::Stage::Write, "Kein Platz auf dem Ger\xE4t"};
    return false;
}

FileWriter::Creation ScopedWriteFault::Failing::CreateNew(const std::string& path, std::string_view bytes,
                                                          WriteFailure* failure) {
    return Write(path, bytes, failure) ? Creation::Created : Creation::Failed;
}

// Directories are still created while file writes fail. Going through CurrentFileWriter here would
// lead back to this object and recurse without end.
bool ScopedWriteFault::Failing::MakeDirectories(const std::string& path, std::string* reason) {
    return PlatformFileWriter().MakeDirectories(path, reason);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, WriteFailure* failure) {
    // A local failure gives the writer a valid pointer even if the caller passed null, and leaves
    // *failure untouched on success.
    WriteFailure f;
    if (CurrentFileWriter().Write(path, bytes, &f))
        return true;
    if (failure)
        *failure = f;
    return false;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    WriteFailure f;
    if (WriteFileAtomic(path, bytes, &f))
        return true;
    // Only the reason is passed on; callers that need the stage use the other overload.
    if (error)
        *error = f.reason;
    return false;
}

FileWriter::Creation CreateFileAtomic(const std::string& path, std::string_view bytes,
                                      WriteFailure* failure) {
    WriteFailure f;
    const FileWriter::Creation c = CurrentFileWriter().CreateNew(path, bytes, &f);
    // Taken is not a failure and leaves *failure unset, so callers must look at the result first.
    if (c == FileWriter::Creation::Failed && failure)
        *failure = f;
    return c;
}

std::optional<std::string> ReadWholeFileBytes(const std::string& path) {
    std::error_code ec;
    // With the error code, a missing or unreachable path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    // An empty file yields an empty string, which is distinct from nullopt.
    return bytes;
}

} // namespace kalvoran
