#include "base/NativePath.h"

#include "base/Win1252.h"

namespace kalvoran {
namespace {

std::size_t AfterLastSeparator(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? 0 : at + 1;
}

} // namespace

std::string NativePath(std::string_view path) {
    std::string utf8 = Cp1252ToUtf8(path);
    for (char& c : utf8) {
        if (c == '\\')
            c = '/';
    }
    return utf8;
}

std::string FromNativePath(std::string_view nativePath) {
    return Utf8ToCp1252(nativePath);
}

std::string FileNamePart(std::string_view path) {
    return std::string(path.substr(AfterLastSeparator(path)));
}

std::string DirectoryPart(std::string_view path) {
    return std::string(path.substr(0, AfterLastSeparator(path)));
}

std::string PathText(std::string_view path) {
    std::string text(path);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

} // namespace kalvoran
