#include "support/Files.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velmora::test {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string describeDifferences(std::string_view before, std::string_view after)
{
    std::ostringstream out;
    if (before.size() != after.size())
        out << "size " << before.size() << " -> " << after.size() << "; ";
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) out << i << " ";
    return out.str();
}

}  // namespace velmora::test
