#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvoran {

// Writes a whole file so that a failure at any point leaves the old file as it
// was: the bytes go to a temporary file in the same directory, are flushed,
// and only then replace the target by rename.
// On failure returns false and, when given, a short reason in *error.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole regular file. Returns nullopt when it cannot be opened or is a
// directory.
std::optional<std::string> ReadWholeFileBytes(const std::string& path);

// Test hook: while alive, every WriteFileAtomic in this thread fails after
// writing the given number of bytes, like a full disk or a device that goes
// away half-way.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::size_t failAfterBytes);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    std::optional<std::size_t> previous_;
};

} // namespace kalvoran
