#include "update/VersionText.h"

#include <algorithm>
#include <vector>

#include "update/TrimBlanks.h"

namespace velmora {
namespace {

bool isDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The dotted parts of a version text; none when a part is not a decimal
// number (an empty part included).
std::vector<std::string_view> dottedNumbers(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (true) {
        const auto dot = text.find('.');
        const auto part = text.substr(0, dot);
        if (!isDigits(part)) return {};
        parts.push_back(part);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

// Compares decimal digit texts of any length without turning them into
// machine numbers, which could overflow.
int compareNumbers(std::string_view a, std::string_view b)
{
    const auto significant = [](std::string_view digits) {
        const auto first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int compareParts(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b)
{
    const auto count = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int order = compareNumbers(i < a.size() ? a[i] : "0", i < b.size() ? b[i] : "0");
        if (order != 0) return order;
    }
    return 0;
}

// By character code, bytes taken as unsigned; a leading part is the smaller.
int compareCharacters(std::string_view a, std::string_view b)
{
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) <=> static_cast<unsigned char>(y);
        });
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

bool isUpdateDisabledText(std::string_view serverText)
{
    return trimBlanks(serverText) == "no";
}

int compareVersionTexts(std::string_view a, std::string_view b)
{
    a = trimBlanks(a);
    b = trimBlanks(b);
    const auto aParts = dottedNumbers(a);
    const auto bParts = dottedNumbers(b);
    if (!aParts.empty() && !bParts.empty()) return compareParts(aParts, bParts);
    return compareCharacters(a, b);
}

bool offersUpdate(std::string_view serverText, std::string_view ownText)
{
    return compareVersionTexts(serverText, ownText) > 0;
}

}  // namespace velmora
