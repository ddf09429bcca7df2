#include "platform/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace kalvoran::platform {

namespace {

// Owns a descriptor and closes it on every way out of the scope. Release gives it up, so that the
// caller can close it and check the result.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// "a.tel" gives ".", "/a.tel" gives "/" and "/b/a.tel" gives "/b", so the result can be opened as
// a directory in each case.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file that is to be written (the link itself
// stays). A dangling link names the file to create.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // The limit ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        // readlink does not terminate the text; the byte held back leaves room for the zero set
        // below.
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n <= 0)
            return current;
        target[n] = 0;
        // A relative target counts from the directory of the link, not from the working directory:
        // "/a/b/link" to "../c" becomes "/a/b/../c".
        current = target[0] == '/' ? std::string(target) : DirectoryOf(current) + "/" + target;
    }
    return current;
}

bool IsOwnTemporary(const std::string& entry, const std::string& base) {
    // ".BASE.XXXXXXXX.tmp"
    const std::string prefix = "." + base + ".";
    // For the base "x.tel" the prefix ".x.tel." has 7 characters, so only names of 7 + 8 + 4 = 19
    // characters can match. The length test also keeps the index in the loop below within the
    // name.
    if (entry.size() != prefix.size() + 8 + 4 || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + 8; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(entry[i])))
            return false;
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& dir, const std::string& base) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!IsOwnTemporary(name, base))
            continue;
        struct stat st;
        const std::string full = dir + "/" + name;
        // A younger one may belong to a save still running in another process.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime >= AtomicFileWriter::kStaleSeconds)
            ::unlink(full.c_str());
    }
    ::closedir(d);
}

std::string TemporaryName(const std::string& dir, const std::string& base) {
    // Per thread: savers may run on several threads at once.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08llx.tmp",
                  static_cast<unsigned long long>(rng() & 0xffffffffULL));
    return dir + "/." + base + suffix;
}

// Returns false in every case, so that callers can report and leave in one statement. A null
// failure is allowed.
bool Fail(WriteFailure* failure, WriteFailure::Stage stage, int error) {
    if (failure)
        *failure = WriteFailure{stage, SystemReason(error)};
    return false;
}

} // namespace

FileCalls SystemFileCalls() {
    return FileCalls{::write, ::fsync};
}

std::string SystemReason(int error) {
    // glibc's German messages are installed only with the locales; the
    // reasons a save meets are few, so they are kept here.
    switch (error) {
    case ENOSPC:
        return "Kein Platz auf dem Ger\xE4t";
    case EDQUOT:
        // The literal is split because a hex escape takes in all hex digits that follow; joined,
        // the "b" would become part of \xFC.
        return "Speicherplatzkontingent \xFC"
               "berschritten";
    case EACCES:
        return "Keine Berechtigung";
    case EPERM:
        return "Operation nicht erlaubt";
    case EROFS:
        return "Dateisystem nur lesbar";
    case EIO:
        return "Eingabe-/Ausgabefehler";
    case ENOENT:
        return "Datei oder Verzeichnis nicht gefunden";
    case ENOTDIR:
        return "Ist kein Verzeichnis";
    case EISDIR:
        return "Ist ein Verzeichnis";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case EFBIG:
        return "Datei zu gro\xDF";
    case ELOOP:
        return "Zu viele Ebenen von symbolischen Links";
    case EEXIST:
        return "Die Datei existiert bereits";
    // Opening the line to the exchange.
    case EBUSY:
        return "Ger\xE4t oder Ressource belegt";
    case ENXIO:
    case ENODEV:
        return "Kein solches Ger\xE4t";
    case ENOTTY:
        return "Das Ger\xE4t ist keine serielle Schnittstelle";
    case EINVAL:
        return "Ung\xFCltiges Argument";
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "Systemfehler %d", error);
        return text;
    }
    }
}

bool AtomicFileWriter::WriteTemporary(const std::string& dir, const std::string& base, std::string_view bytes,
                                      const struct stat* keep, int& fd, std::string& named,
                                      WriteFailure* failure) {
    using Stage = WriteFailure::Stage;
    RemoveStaleTemporaries(dir, base);

    // An unnamed file leaves nothing behind when the process is killed.
    named.clear();
    Fd file(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.fd < 0) {
        for (int attempt = 0; attempt < 8 && file.fd < 0; ++attempt) {
            named = TemporaryName(dir, base);
            file.fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (file.fd < 0 && errno != EEXIST)
                break;
        }
        if (file.fd < 0) {
            const int error = errno;
            named.clear();
            return Fail(failure, Stage::Create, error);
        }
    }
    auto discard = [&](Stage stage, int error) {
        if (!named.empty())
            ::unlink(named.c_str());
        named.clear();
        return Fail(failure, stage, error);
    };

    if (keep) {
        // The mode always; the group only where the owner may give it.
        ::fchmod(file.fd, keep->st_mode & 07777);
        if (::fchown(file.fd, static_cast<uid_t>(-1), keep->st_gid) == 0)
            ::fchmod(file.fd, keep->st_mode & 07777);
    }

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls_.write(file.fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return discard(Stage::Write, n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (calls_.fsync(file.fd) != 0)
        return discard(Stage::Write, errno);
    fd = file.Release();
    return true;
}

namespace {

// Gives the unnamed temporary open at fd the name `to`; fails with EEXIST when
// the name exists.
int LinkUnnamed(int fd, const std::string& to) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc, AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW);
}

} // namespace

FileWriter::Creation AtomicFileWriter::CreateNew(const std::string& path, std::string_view bytes,
                                                 WriteFailure* failure) {
    using Stage = WriteFailure::Stage;
    auto failed = [failure](Stage stage, int error) {
        Fail(failure, stage, error);
        return Creation::Failed;
    };
    if (path.empty())
        return failed(Stage::Create, ENOENT);
    // The name itself is what must be free: a link there, even a dangling
    // one, is taken and never written through.
    const std::string dir = DirectoryOf(path);
    const std::string base = BaseOf(path);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return Creation::Taken;

    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.fd < 0)
        return failed(Stage::Create, errno);
    int fd = -1;
    std::string named;
    if (!WriteTemporary(dir, base, bytes, nullptr, fd, named, failure))
        return Creation::Failed;
    Fd file(fd);
    // A link refuses an existing name in the same step in which it makes the
    // new one: of two savers arriving at once, exactly one gets the name.
    int linked = 0, linkError = 0;
    if (named.empty()) {
        linked = LinkUnnamed(file.fd, path);
        linkError = errno;
        if (::close(file.Release()) != 0 && linked == 0) {
            linkError = errno;
            ::unlink(path.c_str());
            return failed(Stage::Write, linkError);
        }
    } else {
        if (::close(file.Release()) != 0) {
            const int error = errno;
            ::unlink(named.c_str());
            return failed(Stage::Write, error);
        }
        linked = ::link(named.c_str(), path.c_str());
        linkError = errno;
        ::unlink(named.c_str());
    }
    if (linked != 0)
        return linkError == EEXIST ? Creation::Taken : failed(Stage::Write, linkError);
    // The new name reaches the device only with its directory; a name that
    // may vanish in a power cut is no saved file.
    if (calls_.fsync(dirFd.fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return failed(Stage::Write, error);
    }
    return Creation::Created;
}

bool AtomicFileWriter::Write(const std::string& path, std::string_view bytes, WriteFailure* failure) {
    using Stage = WriteFailure::Stage;
    if (path.empty())
        return Fail(failure, Stage::Create, ENOENT);
    const std::string target = ResolveLinks(path);
    const std::string dir = DirectoryOf(target);
    const std::string base = BaseOf(target);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Fail(failure, Stage::Create, EISDIR);

    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.fd < 0)
        return Fail(failure, Stage::Create, errno);
    int fd = -1;
    std::string named;
    if (!WriteTemporary(dir, base, bytes, exists ? &old : nullptr, fd, named, failure))
        return false;
    Fd file(fd);
    // rename needs a name to move; an unnamed temporary gets a hidden one.
    if (named.empty()) {
        const std::string hidden = TemporaryName(dir, base);
        if (LinkUnnamed(file.fd, hidden) != 0)
            return Fail(failure, Stage::Write, errno);
        named = hidden;
    }
    if (::close(file.Release()) != 0) {
        const int error = errno;
        ::unlink(named.c_str());
        return Fail(failure, Stage::Write, error);
    }
    if (::rename(named.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(named.c_str());
        return Fail(failure, Stage::Write, error);
    }
    // The new name reaches the device only with its directory.
    if (calls_.fsync(dirFd.fd) != 0)
        return Fail(failure, Stage::Write, errno);
    return true;
}

bool AtomicFileWriter::MakeDirectories(const std::string& path, std::string* reason) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    struct stat st;
    if (p.empty() || (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return true;
    const std::string parent = DirectoryOf(p);
    if (parent != p && !MakeDirectories(parent, reason))
        return false;
    if (::mkdir(p.c_str(), 0777) != 0 && errno != EEXIST) {
        if (reason)
            *reason = SystemReason(errno);
        return false;
    }
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (reason)
            *reason = SystemReason(ENOTDIR);
        return false;
    }
    // The new entry must survive a power cut like the files put into it: a
    // directory that may vanish with it is not made.
    Fd dirFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.fd < 0 || calls_.fsync(dirFd.fd) != 0) {
        if (reason)
            *reason = SystemReason(errno);
        return false;
    }
    return true;
}

} // namespace kalvoran::platform

namespace kalvoran {

FileWriter& PlatformFileWriter() {
    static platform::AtomicFileWriter writer;
    return writer;
}

} // namespace kalvoran
