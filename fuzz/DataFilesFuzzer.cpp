// The data-file reader on any file: the input is written as offsets.ini
// (settings.ini and names.ini link to it; it is the user's offsets.ini
// too), then read through DataFiles as the program reads them, with the
// section the input names first and the families' own sections.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "rom/DataFiles.h"

namespace {

// A folder in memory where there is one: every input is a file write.
const std::filesystem::path& folder()
{
    static const std::filesystem::path made = [] {
        const std::filesystem::path shm = "/dev/shm";
        std::string name = ((std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path())
                            / "velmora-fuzz-XXXXXX")
                               .string();
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        for (const char* link : {"settings.ini", "names.ini"})
            std::filesystem::create_symlink("offsets.ini", std::filesystem::path(name) / link);
        return std::filesystem::path(name);
    }();
    return made;
}

void writeFile(std::string_view contents)
{
    std::ofstream(folder() / "offsets.ini", std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// The first "[...]" of the input.
std::string firstSection(std::string_view contents)
{
    const std::size_t open = contents.find('[');
    const std::size_t close = contents.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return "POKEMON FIREBPRE";
    return std::string(contents.substr(open + 1, close - open - 1));
}

void checkValue(const std::string& value)
{
    if (value.empty() || value.size() > 254) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    writeFile(contents);
    const velmora::DataFiles files(folder(), folder());
    const std::string section = firstSection(contents);
    (void)files.hasSection(section);
    checkValue(files.itemData(section));
    for (const int town : {1, 2, 32767}) checkValue(files.shopOffset(section, town));
    for (const auto family : {velmora::GameFamily::RS, velmora::GameFamily::RG,
                              velmora::GameFamily::E}) {
        checkValue(files.shopCount(family));
        checkValue(files.cityName(family, 1));
        checkValue(files.martItems(family, 1));
    }
    return 0;
}
