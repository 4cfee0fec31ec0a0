// items and item: the item table, read and changed with the item editor's
// rules.
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "cli/CommandRuns.h"
#include "cli/TabSeparated.h"
#include "editing/DescriptionTexts.h"
#include "editing/ItemEditing.h"
#include "editing/ItemNames.h"
#include "editing/ItemUses.h"
#include "game/ErrorTexts.h"
#include "items/NameCharacters.h"
#include "strings/StringTable.h"

namespace velmora::cli {
namespace {

// Pocket 0 is shown as "N/A" and any pocket above 5 as "?". Pockets 1 to 5 index the title's
// pocket string numbers at pocket minus 1, so pocket 3 uses entry 2.
std::string pocketName(const LoadedRom& rom, int pocket)
{
    if (pocket == 0) return "N/A";
    if (pocket > 5) return "?";
    return loadUiString(pocketStringNumbers(rom.header.title)[static_cast<std::size_t>(pocket - 1)]);
}

// One item's row, built once for both outputs.
struct ItemView {
    Json::Object json;
    std::string line;  // tab-separated, with its line feed
};

// Both forms carry the same seven values in the same order, and the pocket name and offset text
// are worked out once for both.
ItemView viewOf(const LoadedRom& rom, const ItemEditing& editing, int item)
{
    const ItemRecord record = editing.read(item);
    const std::string name = readItemName(rom, item);
    const std::string offset = descriptionOffsetText(editing.descriptionOffsetOf(record));
    const std::string pocket = pocketName(rom, record.pocket());
    return {Json::Object{{"number", item},
                         {"name", name},
                         {"price", static_cast<int>(record.price())},
                         {"pocket", static_cast<int>(record.pocket())},
                         {"pocketName", pocket},
                         {"itemValue", static_cast<int>(record.effectValue())},
                         {"descriptionOffset", offset}},
            tabSeparatedLine({std::to_string(item), name, std::to_string(record.price()),
                              std::to_string(record.pocket()), pocket, std::to_string(record.effectValue()),
                              offset})};
}

Json useJson(const ItemUse& use)
{
    // An offset that is absent is written as JSON null, and likeItem is added only when present.
    Json::Object json{{"offset", use.offset ? Json(static_cast<std::int64_t>(*use.offset)) : Json()}};
    if (use.likeItem) json.emplace_back("likeItem", *use.likeItem);
    return json;
}

// The fields beyond the five the editor shows, as the record holds them.
void addBehaviour(Json::Object& json, const ItemEditing& editing, int item)
{
    // The record is read again here, apart from viewOf's read.
    const ItemRecord record = editing.read(item);
    const ItemUses uses = itemUsesOf(editing, item);
    json.emplace_back("holdEffect", static_cast<int>(record.holdEffect()));
    json.emplace_back("importance", static_cast<int>(record.importance()));
    json.emplace_back("registrability", static_cast<int>(record.registrability()));
    json.emplace_back("type", static_cast<int>(record.type()));
    json.emplace_back("battleUsage", static_cast<int>(record.battleUsage()));
    json.emplace_back("secondaryId", static_cast<int>(record.secondaryId()));
    json.emplace_back("fieldUse", useJson(uses.field));
    json.emplace_back("battleUse", useJson(uses.battle));
}

[[noreturn]] void refuse(ItemEditError error, const std::string& offset)
{
    // messageNumberOf picks the UI string, and offset fills its one placeholder; callers pass an
    // empty text where no offset applies.
    fail(formatUiString(messageNumberOf(error), {offset}));
}

// The options given, by name ("--price" ...); the last of a repeated one.
std::map<std::string, std::string> changedFields(const ParsedArguments& arguments)
{
    std::map<std::string, std::string> options;
    // A later entry overwrites an earlier one, so "--price 5 --price 9" keeps 9. The map is sorted
    // by name, so the order given is lost.
    for (const auto& [name, value] : arguments.options) options[name] = value;
    return options;
}

// The entries given on the command line; the fields not given keep what
// the file holds, unchecked.
ItemEntries entriesOf(const std::map<std::string, std::string>& options)
{
    ItemEntries entries;
    // An option not given yields nullopt, which leaves that entry unset.
    const auto given = [&](const char* name) -> std::optional<std::string> {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    };
    entries.price = given("--price");
    entries.itemValue = given("--value");
    entries.descriptionOffset = given("--description-offset");
    if (const auto pocket = given("--pocket"))
        entries.pocket = pocket->size() == 1 && (*pocket)[0] >= '0' && (*pocket)[0] <= '9' ? (*pocket)[0] - '0' : -1;
    return entries;
}

// The patches of the editor's save: the fields, and the description's text
// when one is given (see ItemEditing::planDescription); where the text went
// when it was moved.
struct FieldSave {
    Patches patches;
    // Set only when the plan moved the description, and then to the plan's offset.
    std::optional<std::uint32_t> movedTo;
};

FieldSave fieldPatches(const ItemEditing& editing, int item, const ItemChange& change,
                       const std::map<std::string, std::string>& options)
{
    // Without --description, the change's own patches are returned. With one, the text is planned
    // first, and a refusal stops before any patch is made.
    if (!options.contains("--description")) return {editing.changePatches(item, change), std::nullopt};
    // Escaped line feeds in the command-line text are turned into real ones before planning.
    const std::string text = withEscapedLineFeedsRead(options.at("--description"));
    const auto description = editing.planDescription(item, change, text);
    if (const auto* refusal = std::get_if<DescriptionRefusal>(&description)) fail(descriptionRefusalText(*refusal));
    const auto& plan = std::get<DescriptionPlan>(description);
    return {editing.changePatches(item, change, plan), plan.moved ? std::optional(plan.offset) : std::nullopt};
}

// Checks every change, then writes the fields as the editor's save does
// and the name as its rename does, all in one write: every change or none.
void change(const Cli& cli, RomWriter& writer, const ItemEditing& editing, int item,
            const std::map<std::string, std::string>& options)
{
    const ItemEntries entries = entriesOf(options);
    // True when any option besides --name is given, for example {--name, --price} has size 2,
    // which is more than 1; --description alone also counts.
    const bool fields = options.size() > (options.contains("--name") ? 1u : 0u);
    // The check runs even for a rename alone, but its result is used only when fields is true.
    const Checked<ItemChange> checked = editing.check(entries);
    if (fields && !checked) refuse(checked.error(), entries.descriptionOffset.value_or(std::string()));
    FieldSave save;
    if (fields) save = fieldPatches(editing, item, *checked, options);
    if (options.contains("--name")) {
        // The name is checked in order: the edition must allow renaming, every character must be
        // storable (UI string 1701 names those that are not), then namePatches must accept it.
        if (!editing.canRename()) refuse(ItemEditError::NameOfJapaneseEdition, {});
        if (const auto unstorable = unstorableNameCharacters(options.at("--name")); !unstorable.empty())
            fail(formatUiString(1701, {describeCharacters(unstorable)}));
        const auto name = editing.namePatches(item, options.at("--name"));
        if (!name) refuse(name.error(), {});
        // The name patches follow the field patches, so one cli.write carries every change.
        save.patches.insert(save.patches.end(), name->begin(), name->end());
    }
    cli.write(writer, save.patches);
    // The notice goes to the error stream only after the write.
    if (save.movedTo) cli.err << "velmora-cli: " << descriptionMovedText(*save.movedTo) << '\n';
}

}  // namespace

void runItems(const Cli& cli, const ParsedArguments& arguments)
{
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    const ItemEditing editing(rom);
    Json::Array json;
    std::string text;
    // Items are numbered from 1 through the count, inclusive.
    for (int item = 1; item <= rom.items.count; ++item) {
        ItemView view = viewOf(rom, editing, item);
        json.push_back(std::move(view.json));
        text += view.line;
    }
    cli.emit(json, text);
}

void runItem(const Cli& cli, const ParsedArguments& arguments)
{
    RomWriter writer = cli.writerFor(arguments.operands[0]);
    const LoadedRom rom = openRom(cli, arguments.operands[0]);
    const int item = static_cast<int>(parseNumber(arguments.operands[1], 1, rom.items.count, "NUMBER"));
    const ItemEditing editing(rom);
    const auto options = changedFields(arguments);
    // With no options the command only shows the item.
    if (!options.empty()) change(cli, writer, editing, item, options);

    // The view is built after any change, through the same editing object.
    ItemView view = viewOf(rom, editing, item);
    addBehaviour(view.json, editing, item);
    // The description is read at the record's own offset, and its line feeds are restored for
    // display.
    const std::string description = withLineFeeds(editing.description(editing.descriptionOffsetOf(editing.read(item))));
    cli.emit(Json::Object{{"item", std::move(view.json)}, {"description", description}},
             view.line + description + "\n");
}

}  // namespace velmora::cli
