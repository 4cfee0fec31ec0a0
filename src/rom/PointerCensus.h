#pragma once
// Every aligned word of a ROM that points at a 4-aligned place inside it,
// grouped by where it points: the game's code keeps the addresses of its
// tables as such words, so this is where tables are found through the
// game's own references. Read in one pass over the image.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

class PointerCensus {
public:
    explicit PointerCensus(std::string_view rom);

    struct Target {
        std::uint32_t offset;                        // where the words point
        std::span<const std::uint32_t> references;   // file offsets of the words, ascending
    };

    // Every target, ascending.
    template <typename Each>
    void forEachTarget(Each each) const
    {
        for (std::size_t first = 0; first < words_.size();) {
            std::size_t last = first;
            while (last < words_.size() && words_[last].target == words_[first].target) ++last;
            references_.clear();
            for (std::size_t i = first; i < last; ++i) references_.push_back(words_[i].at);
            each(Target{words_[first].target, references_});
            first = last;
        }
    }

    // The words that point at `offset`, ascending.
    [[nodiscard]] std::vector<std::uint32_t> referencesTo(std::uint32_t offset) const;

private:
    struct Word {
        std::uint32_t target;
        std::uint32_t at;
    };
    std::vector<Word> words_;  // by target, then by place
    mutable std::vector<std::uint32_t> references_;
};

}  // namespace velmora
