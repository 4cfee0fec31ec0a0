/*
 * Takes the update file's name from its download address, and accepts it only when it cannot name
 * a path out of the folder it is stored in.
 */
#include "update/UpdateFileName.h"

#include <algorithm>

namespace velmora {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1F and 0x7F are refused; bytes from 0x80 up pass, so UTF-8 names are
        // kept.
        return c == '/' || c == '\\' || code < 0x20 || code == 0x7F;
    });
}

std::optional<std::string> updateFileNameOf(std::string_view address)
{
    const auto slash = address.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto name = address.substr(slash + 1);
    if (!isPlainFileName(name)) return std::nullopt;
    return std::string(name);
}

}  // namespace velmora
