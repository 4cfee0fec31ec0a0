#!/usr/bin/env python3
"""Writes tests/real/facts.tsv: what the games' own sources say about the
fifteen editions that can be built byte for byte from their public
decompilations, so that the real-game suite needs only the images at run
time.

    generate_facts.py SOURCES [OUTPUT]

SOURCES is the folder of built decompilation work trees that
../shared/tools/build-real-games.sh leaves in OUT/.src: pokeruby, pokeruby_de
(the German tree after de_before.sh), pokefirered and pokeemerald, each after
its builds, so that the linked .elf of every edition lies beside its image.
Nothing of these trees is copied into the output but numbers, labels and names.

Every fact comes from the sources themselves:
- the SHA-1 of each official image from the tree's *.sha1 files;
- item names, prices, pockets and the number each record holds from the item
  table source (src/data/items_en.h / items_de.h, items.json, items.h), with
  the constants of include/ evaluated;
- every item list that a `pokemart` script command names, from the event
  scripts under data/ (items in order, up to the ITEM_NONE that ends them);
- the file offset of gItems, of gMapGroups and of every such list from the
  symbol table of the linked .elf (file offset = address - 0x08000000). The
  .elf rather than the .map file, because some lists carry local labels,
  which only the symbol table names;
- the map table from data/maps/map_groups.json (groups in group_order, each
  group's maps in order) and each map's map.json: its region map section,
  its people, coordinate triggers and signs and the scripts they start;
- the event scripts as the edition's build assembles them: the unit
  data/event_scripts.s with every file it includes, the build's conditionals
  resolved (game, revision, language), every statement expanded through the
  macros of asm/macros (include/macros for Ruby) down to the script commands,
  whose kind comes from the interpreter's command table (gScriptCmdTable).
  From every event and map script of every map the scripts are followed
  through goto, call, their conditional forms and the scripts trainer
  battles go on with, to every pokemart command: the places of each list;
- the name of each region map section from the game's name table: FireRed's
  sMapNames (region_map_sections.json, from KANTO_MAPSEC_START on), Ruby's
  and Emerald's gRegionMapEntries (region_map_sections.json, or
  region_map_entries_de.h for the German editions);
- where the region map puts each of those sections: FireRed's layout grids
  (region_map_layout_*.h, their map layer), Ruby's and Emerald's x, y,
  width and height of gRegionMapEntries.

- the item icons of FireRed, LeafGreen and Emerald: the offset of the icon
  table (sItemIconTable, gItemIconTable) from the .elf, and a SHA-1 of each
  item's icon as the source's PNG and JASC palette draw it.

The event scripts are read by decomp_scripts.py beside this file, the maps,
their places, the section names and squares by decomp_maps.py, the icons by
decomp_icons.py.

Item names are written twice: as the bytes the game's charmap.txt makes of
the source's spelling, and as the program's display text of those bytes
(what src/text decodes); section names as that display text of the name
the region map shows, without {NAME_END} (FC 00). The display
text is the charmap's own glyph except for the bytes below, where the
program shows its bracketed codes or a plain character instead, for the
control codes FC and FD, shown with their argument byte ("\\c[&H00]"), and
for the byte runs that the program shows as one placeholder (the five
Pokéblock glyphs as "[POKéBLOCK]", FD 08 as "[TEAM1]"); a byte with none of
these is refused rather than guessed.
"""

import json
import re
import struct
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of compiled files
from decomp_icons import icon_hashes  # noqa: E402
from decomp_maps import game_maps, places, read_json, section_names, section_numbers, section_squares  # noqa: E402
from decomp_scripts import ROM_BASE, ScriptUnit, assembler_symbols, c_string, fail  # noqa: E402
from description_facts import DescriptionError, description_rows  # noqa: E402

# image name (as build-real-games.sh writes it): tree, its build's file stem,
# the header's title and game code, revision, item table source.
EDITIONS = [
    ("ruby", "pokeruby", "pokeruby", "POKEMON RUBY", "AXVE", 0, "ruby_en"),
    ("ruby_rev1", "pokeruby", "pokeruby_rev1", "POKEMON RUBY", "AXVE", 1, "ruby_en"),
    ("ruby_rev2", "pokeruby", "pokeruby_rev2", "POKEMON RUBY", "AXVE", 2, "ruby_en"),
    ("sapphire", "pokeruby", "pokesapphire", "POKEMON SAPP", "AXPE", 0, "ruby_en"),
    ("sapphire_rev1", "pokeruby", "pokesapphire_rev1", "POKEMON SAPP", "AXPE", 1, "ruby_en"),
    ("sapphire_rev2", "pokeruby", "pokesapphire_rev2", "POKEMON SAPP", "AXPE", 2, "ruby_en"),
    ("ruby_de", "pokeruby_de", "pokeruby_de", "POKEMON RUBY", "AXVD", 0, "ruby_de"),
    ("ruby_de_rev1", "pokeruby_de", "pokeruby_de_rev1", "POKEMON RUBY", "AXVD", 1, "ruby_de"),
    ("sapphire_de", "pokeruby_de", "pokesapphire_de", "POKEMON SAPP", "AXPD", 0, "ruby_de"),
    ("sapphire_de_rev1", "pokeruby_de", "pokesapphire_de_rev1", "POKEMON SAPP", "AXPD", 1, "ruby_de"),
    ("firered", "pokefirered", "pokefirered", "POKEMON FIRE", "BPRE", 0, "firered"),
    ("firered_rev1", "pokefirered", "pokefirered_rev1", "POKEMON FIRE", "BPRE", 1, "firered"),
    ("leafgreen", "pokefirered", "pokeleafgreen", "POKEMON LEAF", "BPGE", 0, "firered"),
    ("leafgreen_rev1", "pokefirered", "pokeleafgreen_rev1", "POKEMON LEAF", "BPGE", 1, "firered"),
    ("emerald", "pokeemerald", "pokeemerald", "POKEMON EMER", "BPEE", 0, "emerald"),
]

# The item icon table's symbol, by item table source; Ruby and Sapphire
# have none.
ICON_TABLES = {"firered": "sItemIconTable", "emerald": "gItemIconTable"}

# item table source: tree, file, the header of the pocket constants and
# whether it names them in an enum or by #define.
ITEM_SOURCES = {
    "ruby_en": ("pokeruby", "src/data/items_en.h", "include/item.h", "enum"),
    "ruby_de": ("pokeruby_de", "src/data/items_de.h", "include/item.h", "enum"),
    "firered": ("pokefirered", "src/data/items.json", "include/constants/global.h", "define"),
    "emerald": ("pokeemerald", "src/data/items.h", "include/constants/item.h", "define"),
}

# Where the program's display text of a byte is not the charmap's glyph.
DISPLAY_DIFFERS = {
    0x10: "Æ", 0x25: "æ",                    # charmap: Œ œ
    0x2C: "·",                                # SUPER_ER
    0x34: "[Lv]",                             # LV
    0x53: "[PK]", 0x54: "[MN]",               # PK MN
    0x55: "[PO]", 0x56: "[Ke]", 0x57: "[BL]", 0x58: "[OC]", 0x59: "[K]",  # POKEBLOCK
    0x79: "[U]", 0x7A: "[D]", 0x7B: "[L]", 0x7C: "[R]",  # arrows
    0xB0: "[...]",                            # …
    0xB1: '"', 0xB2: '"', 0xB3: "'", 0xB4: "'",  # “ ” ‘ ’
    0xB5: "[m]", 0xB6: "[f]",                 # ♂ ♀
    0xB7: "$",                                # ¥
    0xB9: "[x]",                              # ×
    0xEF: "[>]",                              # ▶
}

# Byte runs that the program shows as one placeholder (src/text's
# placeholders); they take precedence over the bytes' own texts above.
DISPLAY_RUNS = {
    bytes.fromhex("5556575859"): "[POKéBLOCK]",  # the charmap's {POKEBLOCK}
    bytes.fromhex("FD01"): "[PLAYER]", bytes.fromhex("FD06"): "[RIVAL]",
    bytes.fromhex("FD07"): "[VERSION]",
    bytes.fromhex("FD08"): "[TEAM1]", bytes.fromhex("FD09"): "[TEAM2]",  # {EVIL_TEAM} / {AQUA}, {MAGMA}
    bytes.fromhex("FD0A"): "[LEADER1]", bytes.fromhex("FD0B"): "[LEADER2]",
    bytes.fromhex("FD0C"): "[LEGEND1]", bytes.fromhex("FD0D"): "[LEGEND2]",
    bytes.fromhex("FC0602"): "[SMALL]", bytes.fromhex("FC0106"): "[RED]",
    bytes.fromhex("FC0108"): "[BLUE]", bytes.fromhex("FC0102"): "[BLACK]",
}

# Control codes that take the next byte as their argument: the program shows
# the code and the argument as a bracketed number, FC 00 ({NAME_END}) as
# "\c[&H00]".
CONTROL_CODES = {0xFC: "\\c", 0xFD: "\\v"}


def without_name_ends(name_bytes):
    """A section's name as the region map shows it: without {NAME_END}
    (FC 00), whose function in the games' text printer does nothing
    (ExtCtrlCode_Nop in pokeruby's src/text.c), so the name reads on one
    line; any other control code stays with its argument."""
    out = bytearray()
    at = 0
    while at < len(name_bytes):
        if name_bytes[at] in CONTROL_CODES and at + 1 < len(name_bytes):
            if name_bytes[at:at + 2] != b"\xFC\x00":
                out += name_bytes[at:at + 2]
            at += 2
            continue
        out.append(name_bytes[at])
        at += 1
    return bytes(out)


# ---------------------------------------------------------------- charmap

class Charmap:
    """The Western part of a tree's charmap.txt: source text to game bytes,
    and game bytes back to the glyph the charmap spells them with."""

    def __init__(self, path):
        self.characters = {}  # 'A' -> bytes
        self.escapes = {}     # POKEBLOCK -> bytes (written {POKEBLOCK})
        self.glyphs = {}      # byte -> character, Western block only
        western = True
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.startswith("@ Hiragana"):
                western = False  # kana reuse the Western byte values
            text = line.split("@", 1)[0] if not line.startswith("'@'") else line
            match = re.match(r"^\s*(?:'((?:\\.|[^'\\])+)'|(\w+))\s*=\s*((?:[0-9A-Fa-f]{2}\s*)+)$", text)
            if not match:
                continue
            value = bytes(int(h, 16) for h in match.group(3).split())
            if match.group(1) is not None:
                character = match.group(1)
                if character.startswith("\\"):
                    character = {"\\'": "'", '\\"': '"', "\\\\": "\\"}.get(character, character)
                self.characters.setdefault(character, value)
                if western and len(character) == 1 and len(value) == 1:
                    self.glyphs.setdefault(value[0], character)
            else:
                self.escapes.setdefault(match.group(2), value)

    def encode(self, text):
        out = bytearray()
        at = 0
        while at < len(text):
            if text[at] == "{":
                end = text.index("}", at)
                name = text[at + 1:end]
                if name not in self.escapes:
                    fail(f"no charmap entry for {{{name}}} in {text!r}")
                out += self.escapes[name]
                at = end + 1
                continue
            character = text[at]
            if character not in self.characters:
                fail(f"no charmap entry for {character!r} in {text!r}")
            out += self.characters[character]
            at += 1
        return bytes(out)

    def display(self, name_bytes):
        out = []
        at = 0
        while at < len(name_bytes):
            run = next((run for run in DISPLAY_RUNS if name_bytes.startswith(run, at)), None)
            if run:
                out.append(DISPLAY_RUNS[run])
                at += len(run)
                continue
            byte = name_bytes[at]
            at += 1
            if byte in CONTROL_CODES and at < len(name_bytes):
                out.append(f"{CONTROL_CODES[byte]}[&H{name_bytes[at]:02X}]")
                at += 1
            elif byte in DISPLAY_DIFFERS:
                out.append(DISPLAY_DIFFERS[byte])
            elif byte in self.glyphs and byte < 0xF7:
                out.append(self.glyphs[byte])
            else:
                fail(f"no display text known for byte {byte:02X}")
        return "".join(out)


# -------------------------------------------------------------- constants

class Constants:
    """#define NAME VALUE and enum members of C headers, evaluated."""

    def __init__(self):
        self.raw = {}
        self.values = {}

    def read_defines(self, path):
        for match in re.finditer(r"^#define[ \t]+(\w+)[ \t]+([^\n]*?)[ \t]*(?://[^\n]*)?$",
                                 path.read_text(encoding="utf-8"), re.M):
            self.raw.setdefault(match.group(1), match.group(2))

    def read_enums(self, path):
        for body in re.findall(r"enum\s*\w*\s*\{(.*?)\}", path.read_text(encoding="utf-8"), re.S):
            body = re.sub(r"//[^\n]*|/\*.*?\*/", "", body, flags=re.S)
            following = 0
            for member in (m.strip() for m in body.split(",")):
                if not member:
                    continue
                name, _, expression = (part.strip() for part in member.partition("="))
                following = self.value(expression) if expression else following
                self.values.setdefault(name, following)
                following += 1

    def read_machine_lists(self, path):
        """Emerald names its TMs and HMs by their moves through the X-macro
        lists FOREACH_TM and FOREACH_HM, which include/item.h turns into an
        enum ITEM_TM_<MOVE> = ITEM_TM01, ITEM_TM01 + 1, ...; the same here."""
        if not path.exists():
            return
        text = path.read_text(encoding="utf-8")
        for kind in ("TM", "HM"):
            body = re.search(r"#define FOREACH_" + kind + r"\(F\)((?:[^\n]*\\\n)*[^\n]*)", text)
            first = self.value(f"ITEM_{kind}01")
            for offset, move in enumerate(re.findall(r"F\((\w+)\)", body.group(1))):
                self.values.setdefault(f"ITEM_{kind}_{move}", first + offset)

    def value(self, expression, seen=()):
        expression = expression.strip()
        if re.fullmatch(r"\d+|0[xX][0-9a-fA-F]+", expression):
            return int(expression, 0)
        if expression in self.values:
            return self.values[expression]
        if expression in self.raw:
            if expression in seen:
                fail(f"{expression} is defined in terms of itself")
            value = self.value(self.raw[expression], seen + (expression,))
            self.values[expression] = value
            return value
        if re.fullmatch(r"[A-Za-z_]\w*", expression):
            fail(f"{expression} is not defined")
        if re.fullmatch(r"[\w\s()+\-*]+", expression):
            resolved = re.sub(r"[A-Za-z_]\w*", lambda m: str(self.value(m.group(0), seen)), expression)
            return int(eval(resolved, {"__builtins__": {}}))  # digits and + - * ( ) only
        fail(f"cannot evaluate {expression!r}")


def item_constants(tree, pocket_header, pocket_kind):
    constants = Constants()
    constants.read_defines(tree / "include/constants/items.h")
    if pocket_kind == "enum":
        constants.read_enums(tree / pocket_header)
    else:
        constants.read_defines(tree / pocket_header)
    constants.read_machine_lists(tree / "include/constants/tms_hms.h")
    return constants


# ------------------------------------------------------------------ items

def item_fields(block):
    name = re.search(r'\.name\s*=\s*_\("((?:\\.|[^"\\])*)"\)', block)
    if not name:
        fail("an item without a name: " + block[:80])
    fields = {"name": c_string(name.group(1))}
    for field in ("itemId", "price", "pocket"):
        match = re.search(r"\." + field + r"\s*=\s*([^,\n]+)", block)
        fields[field] = match.group(1).strip() if match else "0"  # omitted: zero
    return fields


def struct_blocks(text):
    """The top-level { ... } blocks inside the gItems initializer, each with
    its designator ([ITEM_X] =) when it has one."""
    start = text.index("gItems[]")
    text = text[text.index("{", start) + 1:]
    blocks, depth, begin, designator = [], 0, 0, None
    for at, character in enumerate(text):
        if character == "{":
            if depth == 0:
                head = text[:at].rsplit("}", 1)[-1]
                match = re.search(r"\[(\w+)\]\s*=\s*$", head)
                designator, begin = (match.group(1) if match else None), at
            depth += 1
        elif character == "}":
            if depth == 0:
                return blocks  # the end of gItems
            depth -= 1
            if depth == 0:
                blocks.append((designator, text[begin:at + 1]))
    fail("gItems has no end")


def read_items(sources, item_set):
    tree_name, path, pocket_header, pocket_kind = ITEM_SOURCES[item_set]
    tree = sources / tree_name
    constants = item_constants(tree, pocket_header, pocket_kind)
    if path.endswith(".json"):
        entries = [{"name": item["english"], "itemId": item["itemId"], "price": str(item["price"]),
                    "pocket": item["pocket"]}
                   for item in json.loads((tree / path).read_text(encoding="utf-8"))["items"]]
    else:
        entries = {}
        for number, (designator, block) in enumerate(struct_blocks((tree / path).read_text(encoding="utf-8"))):
            entries[constants.value(designator) if designator else number] = item_fields(block)
        entries = [entries.get(n, {"name": "", "itemId": "0", "price": "0", "pocket": "0"})
                   for n in range(max(entries) + 1)]
    count = constants.value("ITEMS_COUNT")
    if len(entries) != count:
        fail(f"{path}: {len(entries)} items, ITEMS_COUNT is {count}")
    charmap = Charmap(tree / "charmap.txt")
    items = []
    for number, entry in enumerate(entries):
        name_bytes = charmap.encode(entry["name"])
        items.append((number, constants.value(entry["itemId"]), constants.value(entry["price"]),
                      constants.value(entry["pocket"]), name_bytes, charmap.display(name_bytes)))
    return items, constants


# ------------------------------------------------------------------ marts

CONDITIONAL = re.compile(r"^\s*\.(if\w*|else|elseif|endif)\b")


def script_lines(tree):
    """Every event script file under data/: its lines without comments, and
    for each line whether it lies inside a conditional block."""
    files = {}
    for path in sorted((tree / "data").rglob("*")):
        if path.suffix not in (".inc", ".s", ".pory") or not path.is_file():
            continue
        lines, depth = [], 0
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            line = line.split("@", 1)[0].split("//", 1)[0].rstrip()
            match = CONDITIONAL.match(line)
            if match:
                depth += {"endif": -1, "else": 0, "elseif": 0}.get(match.group(1), 1)
            lines.append((line, depth > 0 or bool(match)))
        files[path] = lines
    return files


def mart_lists(tree, constants):
    """Each list a pokemart command names: label -> item numbers, in order."""
    files = script_lines(tree)
    labels = set()
    for path, lines in files.items():
        for line, conditional in lines:
            match = re.match(r"^\s*pokemart\s+(\w+)\s*$", line)
            if match:
                if conditional:
                    fail(f"{path}: pokemart {match.group(1)} depends on the build")
                labels.add(match.group(1))
    lists = {}
    for path, lines in files.items():
        for at, (line, _) in enumerate(lines):
            match = re.match(r"^(\w+)::?\s*$", line)
            if match and match.group(1) in labels:
                label = match.group(1)
                if label in lists:
                    fail(f"{label} is defined twice")
                lists[label] = list_items(path, lines[at + 1:], constants, label)
    missing = labels - set(lists)
    if missing:
        fail("no list found for " + ", ".join(sorted(missing)))
    return lists


def list_items(path, lines, constants, label):
    items = []
    for line, conditional in lines:
        if not line.strip():
            continue
        match = re.match(r"^\s*\.2byte\s+(.+)$", line)
        if not match or conditional:
            fail(f"{path}: {label} holds {line.strip()!r} before its ITEM_NONE")
        for expression in match.group(1).split(","):
            item = constants.value(expression)
            if item == 0:
                return items
            items.append(item)
    fail(f"{path}: {label} has no end")


# ---------------------------------------------------------------- symbols

def elf_symbols(path):
    """name -> set of values, from the symbol table of a 32-bit little-endian ELF."""
    data = path.read_bytes()
    if data[:4] != b"\x7fELF" or data[4] != 1 or data[5] != 1:
        fail(f"{path} is no 32-bit little-endian ELF file")
    section_offset, = struct.unpack_from("<I", data, 0x20)
    entry_size, count = struct.unpack_from("<HH", data, 0x2E)
    sections = [struct.unpack_from("<IIIIIIIIII", data, section_offset + i * entry_size) for i in range(count)]
    symbols = {}
    for section in sections:
        if section[1] != 2:  # SHT_SYMTAB
            continue
        strings = sections[section[6]]
        for at in range(section[4], section[4] + section[5], 16):
            name_at, value = struct.unpack_from("<II", data, at)
            end = data.index(b"\0", strings[4] + name_at)
            name = data[strings[4] + name_at:end].decode("ascii", "replace")
            if name:
                symbols.setdefault(name, set()).add(value)
    return symbols


def file_offset(symbols, name, elf):
    values = symbols.get(name, set())
    if len(values) != 1:
        fail(f"{elf}: {name} has {len(values)} addresses")
    value = next(iter(values))
    if not ROM_BASE <= value < ROM_BASE + 0x2000000:
        fail(f"{elf}: {name} lies outside the ROM ({value:#x})")
    return value - ROM_BASE


# ------------------------------------------------------------------ output

def official_sha1(tree, stem):
    candidates = [tree / (stem.removeprefix("poke") + ".sha1"), tree / "rom.sha1"]
    for candidate in candidates:
        if candidate.exists():
            for line in candidate.read_text().splitlines():
                parts = line.split()
                if len(parts) == 2 and parts[1] == stem + ".gba":
                    return parts[0].lower()
    fail(f"no SHA-1 for {stem}.gba")


def tree_commit(tree):
    try:
        return subprocess.run(["git", "-C", str(tree), "rev-parse", "HEAD"], check=True,
                              capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


EVENT_ORDER = {"person": 0, "coord": 1, "bg": 2, "mapscript": 3}


class MapFacts:
    """The maps, places and section names of each build, read once for the
    editions that assemble the same scripts."""

    def __init__(self, lists):
        self.lists = lists  # tree name -> label -> items
        self.builds = {}

    def build(self, tree, image, revision):
        defines = assembler_symbols(image, revision)
        key = (tree.name, tuple(sorted(defines.items())), "_de" in image)
        if key not in self.builds:
            unit = ScriptUnit(tree, defines)
            maps = game_maps(tree, unit)
            numbers = section_numbers(tree, unit)
            self.builds[key] = (unit, maps, numbers, section_names(tree, image, numbers),
                                places(maps, unit, self.lists[tree.name]), section_squares(tree, image, numbers))
        return self.builds[key]

    def rows(self, image, tree, revision, symbols, elf):
        """maps, place and section rows of an edition, and the lists no map reaches."""
        _, maps, numbers, names, found, squares = self.build(tree, image, revision)
        charmap = Charmap(tree / "charmap.txt")
        by_map = {(fact.group, fact.number): fact for fact in maps}
        offsets = {label: file_offset(symbols, label, elf) for label in self.lists[tree.name]}
        groups = len(read_json(tree / "data/maps/map_groups.json")["group_order"])
        rows = [("maps", image, file_offset(symbols, "gMapGroups", elf), groups, len(maps))]

        def section_of(fact):
            number = numbers[fact.section]
            if number not in names:
                return number, "-"
            return number, charmap.display(without_name_ends(charmap.encode(names[number])))

        for label, group, number, event in sorted(
                found, key=lambda place: (offsets[place[0]], place[1], place[2], EVENT_ORDER[place[3][0]],
                                          place[3][1:])):
            rows.append(("place", image, label, group, number, *section_of(by_map[(group, number)]), *event))
        for number, text in sorted({section_of(fact) for fact in maps}):
            rows.append(("section", image, number, text))
        for number in sorted({numbers[fact.section] for fact in maps} & squares.keys()):
            rows.append(("square", image, number, *squares[number]))
        unreached = sorted(set(self.lists[tree.name]) - {place[0] for place in found}, key=offsets.get)
        return rows, unreached


def main():
    if len(sys.argv) not in (2, 3):
        fail("usage: generate_facts.py SOURCES [OUTPUT]")
    sources = Path(sys.argv[1])
    output = Path(sys.argv[2]) if len(sys.argv) == 3 else Path(__file__).with_name("facts.tsv")

    item_sets = {name: read_items(sources, name) for name in ITEM_SOURCES}
    lists = {}
    map_facts = MapFacts(lists)
    rows = []
    for image, tree_name, stem, title, code, revision, item_set in EDITIONS:
        tree = sources / tree_name
        if tree_name not in lists:
            lists[tree_name] = mart_lists(tree, item_sets[item_set][1])
        elf = tree / (stem + ".elf")
        symbols = elf_symbols(elf)
        rows.append(("game", image, official_sha1(tree, stem), title, code, revision, item_set,
                     file_offset(symbols, "gItems", elf)))
        for label, items in sorted(lists[tree_name].items(),
                                   key=lambda entry: file_offset(symbols, entry[0], elf)):
            rows.append(("mart", image, label, file_offset(symbols, label, elf),
                         ",".join(str(item) for item in items)))
        if item_set in ICON_TABLES:
            rows.append(("icons", image, file_offset(symbols, ICON_TABLES[item_set], elf),
                         item_sets[item_set][1].value("ITEMS_COUNT") + 1))
        map_rows, unreached = map_facts.rows(image, tree, revision, symbols, elf)
        rows += map_rows
        for label in unreached:
            print(f"{image}: no map reaches the list {label}", file=sys.stderr)
    for name, (items, constants) in item_sets.items():
        for number, index, price, pocket, name_bytes, display in items:
            rows.append(("item", name, number, index, price, pocket, name_bytes.hex().upper(), display))
        if name in ICON_TABLES:
            tree = sources / ITEM_SOURCES[name][0]
            for number, sha1 in enumerate(icon_hashes(tree, constants.value, constants.value("ITEMS_COUNT"))):
                rows.append(("icon", name, number, sha1))
    for name, (_, constants) in item_sets.items():
        charmap = Charmap(sources / ITEM_SOURCES[name][0] / "charmap.txt")
        try:
            rows += description_rows(sources, name, charmap, constants, struct_blocks)
        except DescriptionError as error:
            fail(str(error))

    trees = sorted({tree for _, tree, *_ in EDITIONS})
    header = [
        "# Facts of the fifteen editions that build byte for byte from the games' public",
        "# decompilations, for the real-game suite (tests/real). Generated by",
        "# tests/real/generate_facts.py from the built trees; do not edit by hand.",
        "# Trees: " + ", ".join(f"{tree} {tree_commit(sources / tree)[:12]}" for tree in trees)
        + " (pokeruby_de after de_before.sh)",
        "#",
        "# game    IMAGE SHA1 TITLE CODE REVISION ITEMSET OFFSET   (OFFSET: item 0's record)",
        "# mart    IMAGE LABEL OFFSET ITEMS                        (every list a pokemart command names)",
        "# maps    IMAGE OFFSET GROUPS MAPS                        (OFFSET: the table of map groups)",
        "# place   IMAGE LABEL GROUP NUMBER SECTION NAME EVENT...  (a map whose event reaches the list's",
        "#                                                          pokemart command)",
        "#         EVENT: person LOCALID X Y | coord X Y | bg X Y | mapscript TYPE",
        "# section IMAGE SECTION NAME                              (every region map section a map lies in;",
        "#         NAME: the program's display text, - where the game has no name for the section, empty",
        "#         where its name is empty (Ruby/Sapphire and Emerald's MAPSEC_DYNAMIC)",
        "# square  IMAGE SECTION MAP X Y WIDTH HEIGHT              (where the region map puts each section a",
        "#         map lies in: MAP Hoenn, Kanto, Sevii123, Sevii45 or Sevii67, the squares of the box)",
        "# item    ITEMSET NUMBER INDEX PRICE POCKET NAMEBYTES NAME (NAME: the program's display text)",
        "# description ITEMSET NUMBER BYTES TEXT                   (TEXT: the program's display text, each",
        "#         line break written as \\n)",
        "# icons   IMAGE OFFSET ENTRIES                        (the item icon table: items 0 ... ITEMS_COUNT,",
        "#                                                      the return arrow last)",
        "# icon    ITEMSET NUMBER SHA1                         (of the icon's 24 x 24 pixels, RGBA row by row,",
        "#                                                      colour 0 as 0 0 0 0; the arrow's NUMBER is",
        "#                                                      ITEMS_COUNT)",
    ]
    with output.open("w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(header) + "\n")
        for row in rows:
            out.write("\t".join(str(value) for value in row) + "\n")
    counts = {kind: sum(1 for row in rows if row[0] == kind)
              for kind in ("game", "mart", "maps", "place", "section", "square", "item", "icons", "icon", "description")}
    print(f"{output}: " + ", ".join(f"{count} {kind} rows" for kind, count in counts.items())
          + f" ({len(item_sets)} item tables)")


if __name__ == "__main__":
    main()
