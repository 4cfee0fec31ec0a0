/*
 * Writes a file by creating a hidden, numbered temporary beside it, filling and flushing that
 * temporary, then renaming it over the target. On any RomError the temporary is closed and
 * removed, and the error is thrown again naming the target.
 */
#include "rom/WholeFileWrite.h"

#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "rom/OpenFile.h"
#include "rom/PathText.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A new file beside `path`, hidden, with a name no other file has.
std::unique_ptr<OpenFile> createBeside(const fs::path& path, fs::path& made)
{
    for (int number = 1;; ++number) {
        made = path.parent_path()
               / pathFromUtf8("." + utf8Of(path.filename()) + "." + std::to_string(number) + ".tmp");
        try {
            return std::make_unique<OpenFile>(made, FileAccess::CreateNew);
        } catch (const RomError& error) {
            // Only a name already taken by another file moves on to the next number, up to 999;
            // any other failure is reported against the target path.
            if (error.systemError() != EEXIST || number >= 999) throw RomError(error.kind(), path, error.systemError());
        }
    }
}

}  // namespace

void writeWholeFile(const fs::path& path, std::string_view bytes)
{
    fs::path temporary;
    auto file = createBeside(path, temporary);
    try {
        file->reserve(0, bytes.size());
        file->writeAt(0, bytes);
        file->flush();
        file->close(RomErrorKind::WriteFailed);
        std::error_code error;
        fs::rename(temporary, path, error);
        if (error) throw RomError(RomErrorKind::WriteFailed, path, error.value());
    } catch (const RomError& failure) {
        file.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        // Errors from the temporary's own calls name the temporary; they are thrown again with the
        // target's path, so callers never see the temporary's name.
        if (failure.path() == temporary) throw RomError(failure.kind(), path, failure.systemError());
        throw;
    }
    flushFolder(path.parent_path());
}

}  // namespace velmora
