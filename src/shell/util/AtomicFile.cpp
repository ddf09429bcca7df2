#include "shell/util/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace kalvoran {

namespace {
thread_local std::optional<std::size_t> g_failAfter;

std::string TempNameBeside(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path dir = target.parent_path();
    std::string base = target.filename().string();
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(rng() & 0xffffffffULL));
    return (dir / ("." + base + suffix)).string();
}
} // namespace

ScopedWriteFault::ScopedWriteFault(std::size_t failAfterBytes) : previous_(g_failAfter) {
    g_failAfter = failAfterBytes;
}

ScopedWriteFault::~ScopedWriteFault() { g_failAfter = previous_; }

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.empty())
        return fail("leerer Dateiname");
    fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return fail("ist ein Verzeichnis");

    const std::string tmp = TempNameBeside(target);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail("kann nicht angelegt werden");
        std::size_t toWrite = bytes.size();
        bool injected = false;
        if (g_failAfter && *g_failAfter < toWrite) {
            toWrite = *g_failAfter;
            injected = true;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(toWrite));
        out.flush();
        if (!out || injected) {
            out.close();
            fs::remove(tmp, ec);
            return fail("Schreibfehler");
        }
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return fail("Schreibfehler");
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail("kann nicht ersetzt werden");
    }
    return true;
}

std::optional<std::string> ReadWholeFileBytes(const std::string& path) {
    // With an error code the check reports a missing path as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end is normal; bad() singles out a real read error, so a partial text is not
    // returned. An empty file gives an empty string, not nullopt.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace kalvoran
