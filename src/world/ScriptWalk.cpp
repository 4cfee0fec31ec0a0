#include "world/ScriptWalk.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "rom/GbaPointer.h"
#include "world/OffsetBits.h"
#include "world/OffsetIndex.h"

namespace velmora {
namespace {

// Far more than any game holds (Emerald's maps reach fewer than 100,000).
constexpr std::size_t kMaxCommands = std::size_t{1} << 20;
constexpr std::size_t kMaxBackwardSteps = std::size_t{1} << 24;
constexpr std::uint32_t kNone = UINT32_MAX;

struct Node {
    std::uint32_t at = 0;
    std::uint32_t next = kNone;    // offset of the command that runs next, if any
    std::uint32_t target = kNone;  // of the script a jump or branch leads to, or the pokemart's list
    ScriptCommandKind kind = ScriptCommandKind::Plain;
};

class Walker {
public:
    Walker(std::string_view rom, const ScriptCommandSet& commands)
        : rom_(rom), commands_(commands), seen_(rom.size())
    {
        // Room for the most commands a walk reads: the system gives the
        // memory a page at a time as the walk first writes to it, so the
        // pages a game's scripts fill are paid for once, never copied as
        // the list grows.
        nodes_.reserve(kMaxCommands);
    }

    void readFrom(const std::vector<ScriptRoot>& roots)
    {
        std::vector<std::uint32_t> pending;
        pending.reserve(roots.size());
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.push_back(root->script);
        while (!pending.empty() && !cut_) {
            const std::uint32_t start = pending.back();
            pending.pop_back();
            readPath(start, pending);
        }
        index_ = OffsetIndex(nodes_.size());
        for (std::uint32_t i = 0; i < nodes_.size(); ++i) index_.add(nodes_[i].at, i);
    }

    [[nodiscard]] std::uint32_t nodeAt(std::uint32_t offset) const
    {
        return index_.find(offset);
    }

    // The command that runs after `node`: mostly the one read right after it.
    [[nodiscard]] std::uint32_t nextOf(std::uint32_t node) const
    {
        const std::uint32_t next = nodes_[node].next;
        if (next == kNone) return kNone;
        if (node + 1 < nodes_.size() && nodes_[node + 1].at == next) return node + 1;
        return nodeAt(next);
    }

    [[nodiscard]] const std::vector<Node>& nodes() const { return nodes_; }
    [[nodiscard]] bool cut() const { return cut_; }
    [[nodiscard]] std::vector<std::uint32_t> unalignedTargets()
    {
        std::sort(unalignedTargets_.begin(), unalignedTargets_.end());
        return std::move(unalignedTargets_);
    }

private:
    void noteOperands(std::uint32_t at, std::uint32_t length)
    {
        for (std::uint64_t place = at + 1; place + 4 <= std::uint64_t{at} + length; ++place)
            if (place % 4 != 0)
                if (const auto target = pointerAt(rom_, place)) unalignedTargets_.push_back(*target);
    }

    // One path: command after command until it ends, jumps or meets a
    // command read before; the scripts it leads to are left for later.
    void readPath(std::uint32_t at, std::vector<std::uint32_t>& pending)
    {
        while (at < rom_.size() && seen_.set(at)) {
            if (nodes_.size() >= kMaxCommands) {
                cut_ = true;
                return;
            }
            const auto command = commands_.read(rom_, at);
            if (!command) return;
            noteOperands(at, command->length);
            Node node{at, kNone, command->target.value_or(kNone), command->kind};
            const bool goesOn = command->kind == ScriptCommandKind::Plain || command->kind == ScriptCommandKind::Branch
                                || command->kind == ScriptCommandKind::Pokemart;
            if (goesOn) node.next = at + command->length;
            nodes_.push_back(node);
            if ((command->kind == ScriptCommandKind::Jump || command->kind == ScriptCommandKind::Branch)
                && command->target)
                pending.push_back(*command->target);
            if (!goesOn) return;
            at = node.next;
        }
    }

    std::string_view rom_;
    const ScriptCommandSet& commands_;
    OffsetBits seen_;  // a command starts there and was read
    std::vector<Node> nodes_;
    OffsetIndex index_{0};
    bool cut_ = false;
    std::vector<std::uint32_t> unalignedTargets_;
};

bool leadsTo(const Node& node)
{
    return node.target != kNone
           && (node.kind == ScriptCommandKind::Jump || node.kind == ScriptCommandKind::Branch);
}

// For every command, the commands that run right before it.
class Predecessors {
public:
    explicit Predecessors(const Walker& walker) : first_(walker.nodes().size() + 1, 0)
    {
        const auto& nodes = walker.nodes();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;  // to, from
        for (std::uint32_t from = 0; from < nodes.size(); ++from) {
            if (const std::uint32_t to = walker.nextOf(from); to != kNone) edges.emplace_back(to, from);
            if (leadsTo(nodes[from]))
                if (const std::uint32_t to = walker.nodeAt(nodes[from].target); to != kNone) edges.emplace_back(to, from);
        }
        for (const auto& edge : edges) ++first_[edge.first + 1];
        for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
        from_.resize(edges.size());
        std::vector<std::uint32_t> filled(first_.begin(), first_.end() - 1);
        for (const auto& [to, from] : edges) from_[filled[to]++] = from;
    }

    template <typename Each>
    void forEach(std::uint32_t node, Each each) const
    {
        for (std::uint32_t i = first_[node]; i < first_[node + 1]; ++i) each(from_[i]);
    }

private:
    std::vector<std::uint32_t> first_;
    std::vector<std::uint32_t> from_;
};

// The roots whose scripts start at each command.
std::unordered_multimap<std::uint32_t, std::uint32_t> rootsByNode(const Walker& walker,
                                                                  const std::vector<ScriptRoot>& roots)
{
    std::unordered_multimap<std::uint32_t, std::uint32_t> byNode;
    for (std::uint32_t root = 0; root < roots.size(); ++root)
        if (const std::uint32_t node = walker.nodeAt(roots[root].script); node != kNone) byNode.emplace(node, root);
    return byNode;
}

// The lists a root's script names, its own path first, then the paths it
// leads to, in the order it meets them.
std::vector<std::uint32_t> listsInScriptOrder(const Walker& walker, std::uint32_t start, std::size_t& budget)
{
    std::vector<std::uint32_t> lists;
    std::unordered_set<std::uint32_t> visited;
    std::deque<std::uint32_t> paths{start};
    const auto& nodes = walker.nodes();
    while (!paths.empty() && budget > 0) {
        for (std::uint32_t node = paths.front(); node != kNone && budget > 0 && visited.insert(node).second; --budget) {
            const Node& command = nodes[node];
            if (command.kind == ScriptCommandKind::Pokemart && command.target != kNone) lists.push_back(command.target);
            if (leadsTo(command)) paths.push_back(walker.nodeAt(command.target));
            node = walker.nextOf(node);
        }
        paths.pop_front();
    }
    return lists;
}

}  // namespace

ScriptWalk walkScripts(std::string_view rom, const ScriptCommandSet& commands, const std::vector<ScriptRoot>& roots)
{
    Walker walker(rom, commands);
    walker.readFrom(roots);
    const auto& nodes = walker.nodes();
    ScriptWalk walk;
    walk.commands = nodes.size();
    walk.cut = walker.cut();
    walk.unalignedTargets = walker.unalignedTargets();
    walk.listsOfRoot.resize(roots.size());

    const Predecessors predecessors(walker);
    const auto rootsAt = rootsByNode(walker, roots);
    std::vector<bool> startsRoot(nodes.size(), false);  // looked at before the hash, for every step
    for (const auto& [node, root] : rootsAt) startsRoot[node] = true;
    std::vector<std::uint32_t> stamp(nodes.size(), 0);
    std::size_t steps = kMaxBackwardSteps;
    std::vector<std::uint32_t> marts;
    for (std::uint32_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].kind == ScriptCommandKind::Pokemart && nodes[i].target != kNone) marts.push_back(i);
    std::sort(marts.begin(), marts.end(), [&](std::uint32_t a, std::uint32_t b) { return nodes[a].at < nodes[b].at; });

    std::unordered_set<std::uint32_t> martRoots;
    for (std::uint32_t m = 0; m < marts.size(); ++m) {
        ReachedPokemart reached{nodes[marts[m]].at, nodes[marts[m]].target, {}};
        std::vector<std::uint32_t> queue{marts[m]};
        stamp[marts[m]] = m + 1;
        while (!queue.empty() && steps > 0) {
            const std::uint32_t node = queue.back();
            queue.pop_back();
            --steps;
            if (startsRoot[node]) {
                const auto [first, last] = rootsAt.equal_range(node);
                for (auto root = first; root != last; ++root) reached.roots.push_back(root->second);
            }
            predecessors.forEach(node, [&](std::uint32_t before) {
                if (stamp[before] == m + 1) return;
                stamp[before] = m + 1;
                queue.push_back(before);
            });
        }
        if (steps == 0) walk.cut = true;
        std::sort(reached.roots.begin(), reached.roots.end());
        martRoots.insert(reached.roots.begin(), reached.roots.end());
        walk.pokemarts.push_back(std::move(reached));
    }
    for (const std::uint32_t root : martRoots)
        walk.listsOfRoot[root] = listsInScriptOrder(walker, walker.nodeAt(roots[root].script), steps);
    return walk;
}

}  // namespace velmora
