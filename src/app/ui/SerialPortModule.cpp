/*
 * Fetches the serial port paths through a function in a separately loaded module: Load finds the
 * module and its entry point, SystemSerialPorts calls it and converts the paths. A missing module
 * or symbol ends in an empty list, not in an error.
 */
#include "app/ui/SerialPortModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QStringList>

#include "base/ui/QtText.h"

namespace kalvoran {
namespace {

using ListPorts = void (*)(QStringList*);

std::string ProgramFolder() {
    char self[4096];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    const std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

ListPorts Load() {
    const std::string folder = ProgramFolder();
    // The plugin folder is tried first, then the program's own folder.
    for (const std::string& candidate : {folder + "/" KALVORAN_PLUGIN_RELATIVE "/kalvoran-serialports.so",
                                         folder + "/kalvoran-serialports.so"}) {
        if (void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return reinterpret_cast<ListPorts>(::dlsym(module, "KalvoranSerialPorts"));
    }
    return nullptr;
}

} // namespace

std::vector<std::string> SystemSerialPorts() {
    // Loaded once and kept: the module stays mapped until the program ends.
    static const ListPorts list = Load();
    std::vector<std::string> paths;
    if (!list)
        return paths;
    QStringList found;
    list(&found);
    for (const QString& p : found)
        paths.push_back(FromQString(p));
    return paths;
}

} // namespace kalvoran
