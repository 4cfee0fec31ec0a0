#pragma once
// Writing a small file whole, so that it is either the new file or, when
// anything fails, as it was before (or still missing): the bytes go into a
// new file beside it, reach the disk, and only then take its name.

#include <filesystem>
#include <string_view>

namespace velmora {

// Throws RomError (CannotOpen, WriteFailed, ...); then no file of ours is
// left behind and an existing file at `path` is untouched.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmora
