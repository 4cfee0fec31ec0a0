#include "rom/FileView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

std::string patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    return bytes;
}

struct ViewCase {
    std::size_t size;
    std::uint64_t limit;
};

class FileViewSizes : public testing::TestWithParam<ViewCase> {};

TEST_P(FileViewSizes, HoldsTheFilesFirstBytesUpToTheLimit)
{
    const test::TempDir dir;
    const std::string bytes = patterned(GetParam().size);
    test::writeFile(dir / "rom.gba", bytes);
    const FileView view = FileView::of(OpenFile(dir / "rom.gba", FileAccess::Read), GetParam().limit);
    const auto expected = std::string_view(bytes).substr(0, static_cast<std::size_t>(GetParam().limit));
    ASSERT_EQ(view.bytes().size(), expected.size());
    EXPECT_TRUE(view.bytes() == expected);
}

// Empty, one byte, a page less one, just over a huge page, cut by the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, FileViewSizes,
                         testing::Values(ViewCase{0, 100}, ViewCase{1, 100}, ViewCase{4095, 1u << 20},
                                         ViewCase{(2u << 20) + 3, 32u << 20}, ViewCase{(2u << 20) + 3, 5000}));

TEST(FileView, StaysWholeWhenTheFileIsCutShortOrMoved)
{
    const test::TempDir dir;
    const std::string bytes = patterned(3u << 20);
    test::writeFile(dir / "rom.gba", bytes);
    FileView view = FileView::of(OpenFile(dir / "rom.gba", FileAccess::Read), 32u << 20);
    // Windows refuses to cut short a file it has mapped; elsewhere the view
    // is a copy of its own. Either way nothing changes under the reader.
    std::error_code error;
    std::filesystem::resize_file(dir / "rom.gba", 10, error);
#ifdef _WIN32
    EXPECT_TRUE(error) << "a mapped file was cut short";
#endif
    std::filesystem::rename(dir / "rom.gba", dir / "moved.gba", error);
    const FileView moved = std::move(view);
    EXPECT_TRUE(moved.bytes() == bytes);
    EXPECT_TRUE(view.bytes().empty());
}

}  // namespace
}  // namespace velmora
