#include "print/DefaultMasks.h"

#include <filesystem>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/EmbeddedResource.h"

namespace kalvoran {

std::string_view DefaultMask(int index) {
    static constexpr const char* kNamen[5] = {"DienstNst.Txt", "PrivatNst.Txt", nullptr, "PrivatSum.Txt",
                                              "DienstSum.Txt"};
    // Index 2 lies in range but has no name, hence the second test.
    if (index < 0 || index > 4 || !kNamen[index])
        return {};
    return EmbeddedResource(kNamen[index]);
}

bool ProvideDefaultMask(const std::string& pfad, int index) {
    const std::string_view mask = DefaultMask(index);
    if (mask.empty() || pfad.empty())
        return false;
    std::string nativ = pfad;
    for (char& c : nativ)
        if (c == '\\')
            c = '/';
    std::error_code ec;
    // Anything already there (a user's mask, or a folder by that name) stays.
    if (std::filesystem::symlink_status(nativ, ec).type() != std::filesystem::file_type::not_found)
        return false;
    const std::filesystem::path ordner = std::filesystem::path(nativ).parent_path();
    if (!ordner.empty() && !CurrentFileWriter().MakeDirectories(ordner.string(), nullptr))
        return false;
    // Created in one step with the check, so a mask saved at this moment stays.
    return CreateFileAtomic(nativ, mask, nullptr) == FileWriter::Creation::Created;
}

} // namespace kalvoran
