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
  region_map_entries_de.h for the German editions).

Item names are written twice: as the bytes the game's charmap.txt makes of
the source's spelling, and as the program's display text of those bytes
(what src/text decodes); section names as that display text. The display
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
import zlib
from collections import deque
from dataclasses import dataclass, field
from pathlib import Path

from description_facts import DescriptionError, description_rows

ROM_BASE = 0x08000000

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


def fail(message):
    sys.exit("generate_facts.py: " + message)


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

def c_string(text):
    """A C string literal's content, escapes resolved."""
    return re.sub(r"\\(.)", lambda m: m.group(1), text)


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


# --------------------------------------------------------------- assembly

# What the event-script unit of a build is: data/event_scripts.s and every
# file it includes, read the way its assembler and C preprocessor read them.

def unknown_value(name):
    """A stand-in for a symbol no header or assignment gives a value, such as
    a script label: never zero, the same for the same name."""
    return ROM_BASE + 1 + (zlib.crc32(name.encode()) & 0xFFFFFF)


EXPRESSION_TOKEN = re.compile(
    r"\s*(0[xX][0-9a-fA-F]+|\d+|[A-Za-z_]\w*|&&|\|\||<<|>>|[<>=!]=|[-+*/%()&|^~<>!])")
C_OPERATORS = {"&&": " and ", "||": " or ", "!": " not ", "/": "//"}


def evaluate(expression, symbols, labels=True):
    """An assembler or preprocessor expression. Names without a value count
    as labels when labels is true and stop the script otherwise; None when
    the expression is none the assembler could evaluate either."""
    out, at, text = [], 0, expression.strip()
    while at < len(text):
        match = EXPRESSION_TOKEN.match(text, at)
        if not match:
            return None
        token, at = match.group(1), match.end()
        if token[0].isdigit():
            out.append(str(int(token, 0)))
        elif token[0].isalpha() or token[0] == "_":
            value = symbols.value(token)
            if value is None and not labels:
                fail(f"{token} in {expression!r} has no value")
            out.append(str(unknown_value(token) if value is None else value))
        else:
            out.append(C_OPERATORS.get(token, token))
    try:
        return int(eval("".join(out) or "None", {"__builtins__": {}}))  # numbers and operators only
    except (SyntaxError, TypeError, ValueError, ZeroDivisionError):
        return None


class Symbols:
    """The values the unit's expressions can name: the build's --defsym
    symbols, the #defines of the headers it includes and its assignments."""

    def __init__(self, defines):
        self.values = dict(defines)
        self.raw = {}

    def define(self, name, expression):
        if name not in self.values and name not in self.raw:
            self.raw[name] = expression

    def defined(self, name):
        return name in self.values or name in self.raw

    def value(self, name):
        if name in self.values:
            return self.values[name]
        if name not in self.raw:
            return None
        self.values[name] = None  # defined in terms of itself: no value
        self.values[name] = evaluate(self.raw[name], self)
        return self.values[name]


def first_word(text):
    """A statement's macro or directive and the rest."""
    parts = text.strip().split(None, 1)
    return (parts[0] if parts else ""), (parts[1] if len(parts) > 1 else "")


def split_arguments(text):
    """A macro invocation's arguments. As the assembler reads them, a comma
    or blanks outside brackets and quotes end an argument; blanks next to an
    operator ("FLAG + 1") do not."""
    arguments, current, depth, quote = [], "", 0, None
    text = text.strip()
    for at, character in enumerate(text):
        if quote:
            quote = None if character == quote else quote
        elif character in "\"'":
            quote = character
        elif character in "([":
            depth += 1
        elif character in ")]":
            depth -= 1
        elif depth == 0 and character == ",":
            arguments.append(current.strip())
            current = ""
            continue
        elif depth == 0 and character.isspace() and ENDS_OPERAND.search(current) \
                and STARTS_OPERAND.match(text, at + 1):
            arguments.append(current.strip())
            current = ""
            continue
        current += character
    if current.strip() or arguments:
        arguments.append(current.strip())
    return arguments


ENDS_OPERAND = re.compile(r"[\w\"')\]]$")
STARTS_OPERAND = re.compile(r"\s*[\w\\\"'(\[]")


@dataclass
class Macro:
    name: str
    parameters: list  # (name, default, vararg)
    command: bool     # defined with the script commands (macros/event.inc)
    body: list = field(default_factory=list)

    @staticmethod
    def parse(head, path):
        name, spec = first_word(head)
        spec = re.sub(r"\s*=\s*", "=", spec.strip())
        parameters = []
        for part in (p for p in re.split(r"[\s,]+", spec) if p):
            part_name, _, default = part.partition("=")
            part_name, _, qualifier = part_name.partition(":")
            parameters.append((part_name, default, qualifier == "vararg"))
        return Macro(name, parameters, path.name == "event.inc" and path.parent.name == "macros")

    def bind(self, text):
        values = {name: default for name, default, _ in self.parameters}
        names = [name for name, _, _ in self.parameters]
        arguments = split_arguments(text)
        position = 0
        for at, argument in enumerate(arguments):
            keyword = re.fullmatch(r"(\w+)=(.*)", argument)
            if keyword and keyword.group(1) in values:
                values[keyword.group(1)] = keyword.group(2).strip()
                continue
            if position >= len(names):
                fail(f"macro {self.name} takes {len(names)} arguments: {text!r}")
            if self.parameters[position][2]:
                values[names[position]] = ", ".join(arguments[at:])
                break
            values[names[position]] = argument
            position += 1
        return values


class ConditionalBlocks:
    """.if/.ifdef/.ifb ... .endif of the assembler and #if/#ifdef ... #endif
    of the preprocessor: which lines a build assembles."""

    PATTERN = re.compile(r"^[.#]\s*(ifdef|ifndef|ifnb|ifb|if|elseif|elif|else|endif|endc)\b\s*(.*)$")

    def __init__(self, test):
        self.test = test  # (directive, argument) -> bool
        self.stack = []   # (active, taken)

    @property
    def active(self):
        return all(active for active, _ in self.stack)

    def take(self, line):
        """Whether the line is a conditional directive (and consumed)."""
        match = self.PATTERN.match(line)
        if not match:
            return False
        directive, argument = match.groups()
        if directive in ("endif", "endc"):
            self.stack.pop()
        elif directive in ("else", "elseif", "elif"):
            _, taken = self.stack[-1]
            outer = all(active for active, _ in self.stack[:-1])
            active = not taken and outer and (directive == "else" or self.test("if", argument))
            self.stack[-1] = (active, taken or active)
        else:
            active = self.active and self.test(directive, argument)
            self.stack.append((active, active))
        return True


def logical_lines(path):
    """A source file's lines without comments (@ and // to the end of the
    line, /* ... */ anywhere), stripped."""
    text = re.sub(r"/\*.*?\*/", " ", path.read_text(encoding="utf-8", errors="replace"), flags=re.S)
    for number, line in enumerate(text.splitlines(), 1):
        if not line.lstrip().startswith("#"):
            line = line.split("@", 1)[0]
        yield number, line.split("//", 1)[0].strip()


class ScriptUnit:
    """The event scripts of one build, read from data/event_scripts.s and what
    it includes, with the build's conditionals resolved: every statement in
    the assembler's order, every label, every macro and constant."""

    IGNORED = (".global", ".globl", ".section", ".text", ".data", ".type", ".size")

    def __init__(self, tree, defines):
        self.tree = tree
        self.symbols = Symbols(defines)
        self.macros = {}
        self.statements = []  # (text, path, line number)
        self.labels = {}      # label -> index of the statement that follows it
        self.headers = set()
        self.commands = {}    # statement index -> its commands, or None for data
        self.read(tree / "data/event_scripts.s")
        self.handlers = self.command_handlers()
        self.walks = {}
        self.where = ""  # of the statement being expanded, for messages
        self.run_into_data = set()  # (path, line) of data that a script runs on into

    # reading ----------------------------------------------------------

    def holds(self, directive, argument, labels=False):
        """Whether a conditional holds. In the files a name without a value
        stops the script; in macro bodies it is a label (an argument)."""
        argument = argument.strip()
        if directive in ("ifdef", "ifndef"):
            return self.symbols.defined(argument) == (directive == "ifdef")
        if directive in ("ifb", "ifnb"):
            return (argument == "") == (directive == "ifb")
        value = evaluate(re.sub(r"\bdefined\s*\(?\s*(\w+)\s*\)?",
                                lambda m: "1" if self.symbols.defined(m.group(1)) else "0", argument),
                         self.symbols, labels)
        if value is None:
            fail(f"cannot evaluate the condition {argument!r}")
        return value != 0

    def find(self, name, *folders, needed=True):
        for folder in folders:
            if (folder / name).is_file():
                return folder / name
        if needed:
            fail(f"{self.tree.name}: no file {name} to include")
        return None

    def read(self, path):
        blocks = ConditionalBlocks(self.holds)
        macro = None
        for number, line in logical_lines(path):
            if macro is not None:
                if re.match(r"^\.endm\b", line):
                    self.macros[macro.name] = macro
                    macro = None
                elif line:
                    macro.body.append(line)
                continue
            if not line or blocks.take(line) or not blocks.active:
                continue
            label = re.match(r"^(\w+)::?\s*(.*)$", line)
            if label:
                if self.labels.get(label.group(1), len(self.statements)) != len(self.statements):
                    fail(f"{path}:{number}: {label.group(1)} is defined twice")
                self.labels[label.group(1)] = len(self.statements)
                line = label.group(2)
                if not line:
                    continue
            self.statement(line, path, number)
            if line.startswith(".macro"):
                macro = Macro.parse(line[len(".macro"):], path)

    def statement(self, line, path, number):
        include = re.match(r'^([.#])include\s+"([^"]+)"', line)
        assignment = re.match(r"^(?:\.set|\.equ|\.equiv)\s+(\w+)\s*,\s*(.+)$|^(\w+)\s*=\s*(.+)$", line)
        if include and include.group(1) == ".":
            self.read(self.find(include.group(2), self.tree, self.tree / "include"))
        elif include:
            # Headers the build generates are read once it has made them;
            # the scripts' conditionals name none of their constants.
            header = self.find(include.group(2), self.tree / "include", self.tree, needed=False)
            if header:
                self.read_header(header)
        elif assignment:
            name, value = (assignment.group(1), assignment.group(2)) if assignment.group(1) \
                else (assignment.group(3), assignment.group(4))
            self.symbols.define(name, value)
        elif not line.startswith(".macro") and not line.startswith(self.IGNORED) \
                and not line.startswith("#"):
            self.statements.append((line, path, number))

    def read_header(self, path):
        """The #defines of a C header and of the headers it includes."""
        if path in self.headers:
            return
        self.headers.add(path)
        text = re.sub(r"\\\n", " ", path.read_text(encoding="utf-8", errors="replace"))
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        for line in text.splitlines():
            line = line.split("//", 1)[0].strip()
            include = re.match(r'^#\s*include\s+"([^"]+)"', line)
            define = re.match(r"^#\s*define\s+(\w+)(?![\w(])\s*(.*)$", line)
            if include:
                for folder in (path.parent, self.tree / "include"):
                    if (folder / include.group(1)).is_file():
                        self.read_header(folder / include.group(1))
                        break
            elif define:
                self.symbols.define(define.group(1), define.group(2) or "1")

    def command_handlers(self):
        """The interpreter's handler of each command number, from the unit's
        command table (gScriptCmdTable: .4byte ScrCmd_NAME)."""
        handlers = []
        for text, _, _ in self.statements[self.labels["gScriptCmdTable"]:]:
            match = re.fullmatch(r"\.4byte\s+ScrCmd_(\w+)", text)
            if not match:
                if text.startswith(".align") and not handlers:
                    continue
                break
            handlers.append(match.group(1))
        return handlers

    # macros -------------------------------------------------------------

    def body(self, macro, text):
        """The lines a macro invocation assembles: its arguments put in and
        its conditionals resolved."""
        values = macro.bind(text)
        blocks = ConditionalBlocks(lambda directive, argument: self.holds(directive, argument, labels=True))
        lines = []
        for line in macro.body:
            line = re.sub(r"\\(\w+)|\\\(\)",
                          lambda m: values.get(m.group(1), m.group(0)) if m.group(1) else "", line).strip()
            if line and not blocks.take(line) and blocks.active:
                lines.append(line)
        return lines

    def directives(self, lines):
        """The data directives that lines of a macro body come to."""
        out = []
        for line in lines:
            word, rest = first_word(line)
            if word.startswith("."):
                out += [(word, value) for value in split_arguments(rest)]
            elif word in self.macros:
                out += self.directives(self.body(self.macros[word], rest))
            else:
                fail(f"{line!r} is neither a directive nor a macro")
        return out

    def expand(self, macro, text):
        """The script commands a macro invocation assembles. A script command
        macro whose body starts with data is one command (its first byte the
        command number); one that starts with macros is each of their
        commands. Other data (movements, map script entries) is no command."""
        lines = self.body(macro, text)
        if not lines:
            return []
        if lines[0].startswith("."):
            if not macro.command:
                raise NoCommand(macro.name)
            return [self.command(self.directives(lines), macro.name)]
        commands = []
        for line in lines:
            word, rest = first_word(line)
            if word not in self.macros:
                fail(f"macro {macro.name}: {line!r} follows its commands")
            commands += self.expand(self.macros[word], rest)
        return commands

    def command(self, directives, name):
        if directives[0][0] != ".byte":
            fail(f"macro {name} starts with {directives[0][0]}, not a command number")
        opcode = evaluate(directives[0][1], self.symbols, labels=False)
        if opcode is None or opcode >= len(self.handlers):
            fail(f"macro {name}: no command {directives[0][1]}")
        handler = self.handlers[opcode]
        kind = HANDLER_KINDS.get(handler, "plain")
        pointers = [value for directive, value in directives if directive == ".4byte"]
        if kind in ("jump", "branch", "pokemart"):
            if len(pointers) != 1:
                fail(f"{self.where}macro {name} ({handler}) holds {len(pointers)} pointers")
            return Command(kind, pointers[0], handler)
        if handler == "trainerbattle":
            battle = evaluate(directives[1][1], self.symbols, labels=False)
            if battle in self.continuing_battles():
                return Command("branch", pointers[-1], handler)
        return Command(kind, None, handler)

    def continuing_battles(self):
        """The trainer battle types that go on with an event script after the
        battle (TRAINER_BATTLE_CONTINUE_SCRIPT...)."""
        return {self.symbols.value(name) for name in self.symbols.raw
                if name.startswith("TRAINER_BATTLE_CONTINUE_SCRIPT")}

    # scripts ------------------------------------------------------------

    def commands_at(self, index):
        if index not in self.commands:
            text, path, number = self.statements[index] if index < len(self.statements) else ("", "", 0)
            word, rest = first_word(text)
            macro = self.macros.get(word)
            self.where = f"{path}:{number}: "
            try:
                self.commands[index] = self.expand(macro, rest) if macro else None
            except NoCommand:
                self.commands[index] = None
        return self.commands[index]

    def position(self, index):
        """The first command at or after a statement (statements that
        assemble no command are passed over)."""
        while self.commands_at(index) == []:
            index += 1
        return (index, 0)

    def start(self, label):
        if label not in self.labels:
            fail(f"{self.tree.name}: no label {label}")
        return self.position(self.labels[label])

    def following(self, at):
        index, number = at
        if number + 1 < len(self.commands_at(index)):
            return (index, number + 1)
        return self.position(index + 1)

    def lists_of(self, label):
        """The lists the pokemart commands of a script name, in the order the
        script meets them: its own path first (command after command until
        it ends or jumps), then the paths it leads to in the order met,
        each command read once. A path runs on past labels as the game
        would; it stops where the commands end in data, which only scripts
        that a warp stops before reach."""
        if label in self.walks:
            return self.walks[label]
        seen, lists, paths = set(), [], deque([self.start(label)])
        while paths:
            at = paths.popleft()
            while at is not None and at not in seen:
                seen.add(at)
                commands = self.commands_at(at[0])
                if commands is None:  # data: the game never gets here (a warp ends such scripts)
                    self.run_into_data.add(self.statements[at[0]][1:])
                    break
                command = commands[at[1]]
                if command.kind == "pokemart":
                    lists.append(command.target)
                if command.kind in ("jump", "branch"):
                    paths.append(self.start(command.target))
                at = None if command.kind in ("end", "jump") else self.following(at)
        self.walks[label] = lists
        return lists

    def data_after(self, label):
        """The statements from a label on, as (macro or directive, arguments)."""
        for text, path, number in self.statements[self.labels[label]:]:
            word, rest = first_word(text)
            yield word, split_arguments(rest), f"{path}:{number}"


class NoCommand(Exception):
    """A statement that assembles data, not script commands."""


@dataclass
class Command:
    kind: str     # plain, end, jump, branch, pokemart
    target: str   # the label a jump or branch leads to, or the list a pokemart names
    handler: str


# The interpreter's handlers that change where a script goes on; every other
# command runs and hands on to the next.
HANDLER_KINDS = {
    "end": "end", "return": "end", "gotostd": "end", "gotoram": "end", "returnram": "end",
    "killscript": "end", "endram": "end", "gotonative": "end", "gotopostbattlescript": "end",
    "gotobeatenscript": "end", "vgoto": "end",
    "goto": "jump",
    "call": "branch", "goto_if": "branch", "call_if": "branch",
    "pokemart": "pokemart",
}


def assembler_symbols(image, revision):
    """The --defsym symbols of an edition's build (its Makefile): the game,
    the revision and the language; Emerald's build names none of these."""
    game = image.split("_")[0].upper()
    if game == "EMERALD":
        return {"MODERN": 0}
    language = "GERMAN" if "_de" in image else "ENGLISH"
    return {game: 1, "REVISION": revision, language: 1, "DEBUG": 0, "DEBUG_FIX": 0, "MODERN": 0}


# ------------------------------------------------------------------- maps

MAP_SCRIPT_TABLES = ("MAP_SCRIPT_ON_FRAME_TABLE", "MAP_SCRIPT_ON_WARP_INTO_MAP_TABLE")


@dataclass
class MapFact:
    group: int
    number: int
    name: str
    section: str                               # its MAPSEC_ constant
    roots: list = field(default_factory=list)  # (event fields, script label)


def script_label(text):
    """The script an event names; None for a null pointer."""
    text = str(text).strip()
    return None if re.fullmatch(r"0|0x0+|NULL", text) else text


def event_roots(events):
    """The scripts a map's events start, in the game's order: people (not
    FireRed's clones, which run the script of the person they copy from
    another map), coordinate triggers, then signs (hidden items and secret
    bases hold no script)."""
    for local_id, person in enumerate(events.get("object_events") or [], 1):
        if person.get("type", "object") == "object" and script_label(person["script"]):
            yield ("person", local_id, person["x"], person["y"]), script_label(person["script"])
    for trigger in events.get("coord_events") or []:
        if trigger.get("type") == "trigger" and script_label(trigger["script"]):
            yield ("coord", trigger["x"], trigger["y"]), script_label(trigger["script"])
    for sign in events.get("bg_events") or []:
        if sign.get("type") == "sign" and script_label(sign["script"]):
            yield ("bg", sign["x"], sign["y"]), script_label(sign["script"])


def map_script_roots(unit, label):
    """The scripts of a map's map-script list (type and script, ended by type
    0); the two table types name tables of (variable, value, script) ended by
    variable 0, whose every script is the map script's."""
    tables = {unit.symbols.value(name) for name in MAP_SCRIPT_TABLES}
    for word, arguments, where in unit.data_after(label):
        if word == ".byte" and arguments == ["0"]:
            return
        if word != "map_script" or len(arguments) != 2:
            fail(f"{where}: {label} holds {word} {arguments}")
        kind = evaluate(arguments[0], unit.symbols, labels=False)
        if kind not in tables:
            yield ("mapscript", kind), arguments[1]
            continue
        for entry_word, entry, entry_where in unit.data_after(arguments[1]):
            if entry_word == ".2byte" and entry == ["0"]:
                break
            if entry_word != "map_script_2" or len(entry) != 3:
                fail(f"{entry_where}: {arguments[1]} holds {entry_word} {entry}")
            yield ("mapscript", kind), entry[2]


def read_json(path):
    return json.loads(path.read_text(encoding="utf-8"))


def game_maps(tree, unit):
    """Every map of the map table gMapGroups, in the order of map_groups.json
    (group_order, then each group's maps), with the scripts its header's
    events and map scripts start."""
    groups = read_json(tree / "data/maps/map_groups.json")
    maps = []
    for group, group_name in enumerate(groups["group_order"]):
        for number, name in enumerate(groups[group_name]):
            data = read_json(tree / "data/maps" / name / "map.json")
            events = data
            if "shared_events_map" in data:
                events = read_json(tree / "data/maps" / data["shared_events_map"] / "map.json")
            scripts = data.get("shared_scripts_map", name) + "_MapScripts"
            fact = MapFact(group, number, name, data["region_map_section"])
            fact.roots = list(event_roots(events)) + list(map_script_roots(unit, scripts))
            maps.append(fact)
    return maps


def places(maps, unit, lists):
    """(list label, map, event) for every event or map script whose script
    reaches a pokemart command naming the list."""
    found = set()
    for fact in maps:
        for event, script in fact.roots:
            for label in unit.lists_of(script):
                if label not in lists:
                    fail(f"{fact.name}: {script} reaches a pokemart of {label}, which is no known list")
                found.add((label, fact.group, fact.number, event))
    return found


# --------------------------------------------------------------- sections

REGION_MAP = "src/data/region_map/"


def section_numbers(tree, unit):
    """MAPSEC_ constant -> number. Trees that generate the constants from
    region_map_sections.json number its sections in order; the others
    define them in include/constants/region_map_sections.h."""
    if (tree / REGION_MAP / "region_map_sections.constants.json.txt").exists():
        sections = read_json(tree / REGION_MAP / "region_map_sections.json")["map_sections"]
        numbers = {section["id"]: number for number, section in enumerate(sections)}
        numbers["MAPSEC_NONE"] = len(sections)
        return numbers
    unit.read_header(tree / "include/constants/region_map_sections.h")
    return {name: unit.symbols.value(name) for name in unit.symbols.raw if name.startswith("MAPSEC_")}


def section_names(tree, image, numbers):
    """Section number -> the source text of its name, for the sections the
    game has a name entry for.
    - FireRed/LeafGreen: sMapNames, indexed by section - KANTO_MAPSEC_START,
      made from the sections of region_map_sections.json that have a name;
    - the German Ruby/Sapphire: gRegionMapEntries of region_map_entries_de.h;
    - English Ruby/Sapphire, Emerald: gRegionMapEntries, made from
      region_map_sections.json."""
    german = tree / REGION_MAP / "region_map_entries_de.h"
    if "_de" in image and german.exists():
        text = german.read_text(encoding="utf-8")
        strings = dict(re.findall(r'static const u8 (\w+)\[\] = _\("((?:\\.|[^"\\])*)"\);', text))
        entries = re.findall(r"\[(MAPSEC_\w+)\]\s*=\s*\{[^}]*?,\s*(\w+)\s*\}", text)
        return {numbers[section]: c_string(strings[name]) for section, name in entries}
    sections = read_json(tree / REGION_MAP / "region_map_sections.json")["map_sections"]
    names = {numbers[section.get("id", section.get("map_section"))]: section["name"]
             for section in sections if "name" in section}
    template = tree / REGION_MAP / "region_map_sections.constants.json.txt"
    kanto = template.exists() and re.search(r"#define KANTO_MAPSEC_START\s+(\w+)", template.read_text())
    if kanto:  # sMapNames covers KANTO_MAPSEC_START ... MAPSEC_NONE - 1 only
        names = {number: name for number, name in names.items()
                 if numbers[kanto.group(1)] <= number < numbers["MAPSEC_NONE"]}
    return names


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
                                places(maps, unit, self.lists[tree.name]))
        return self.builds[key]

    def rows(self, image, tree, revision, symbols, elf):
        """maps, place and section rows of an edition, and the lists no map reaches."""
        _, maps, numbers, names, found = self.build(tree, image, revision)
        charmap = Charmap(tree / "charmap.txt")
        by_map = {(fact.group, fact.number): fact for fact in maps}
        offsets = {label: file_offset(symbols, label, elf) for label in self.lists[tree.name]}
        groups = len(read_json(tree / "data/maps/map_groups.json")["group_order"])
        rows = [("maps", image, file_offset(symbols, "gMapGroups", elf), groups, len(maps))]

        def section_of(fact):
            number = numbers[fact.section]
            if number not in names:
                return number, "-"
            return number, charmap.display(charmap.encode(names[number]))

        for label, group, number, event in sorted(
                found, key=lambda place: (offsets[place[0]], place[1], place[2], EVENT_ORDER[place[3][0]],
                                          place[3][1:])):
            rows.append(("place", image, label, group, number, *section_of(by_map[(group, number)]), *event))
        for number, text in sorted({section_of(fact) for fact in maps}):
            rows.append(("section", image, number, text))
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
        map_rows, unreached = map_facts.rows(image, tree, revision, symbols, elf)
        rows += map_rows
        for label in unreached:
            print(f"{image}: no map reaches the list {label}", file=sys.stderr)
    for name, (items, _) in item_sets.items():
        for number, index, price, pocket, name_bytes, display in items:
            rows.append(("item", name, number, index, price, pocket, name_bytes.hex().upper(), display))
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
        "# item    ITEMSET NUMBER INDEX PRICE POCKET NAMEBYTES NAME (NAME: the program's display text)",
        "# description ITEMSET NUMBER BYTES TEXT                   (TEXT: the program's display text, each",
        "#         line break written as \\n)",
    ]
    with output.open("w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(header) + "\n")
        for row in rows:
            out.write("\t".join(str(value) for value in row) + "\n")
    counts = {kind: sum(1 for row in rows if row[0] == kind)
              for kind in ("game", "mart", "maps", "place", "section", "item", "description")}
    print(f"{output}: " + ", ".join(f"{count} {kind} rows" for kind, count in counts.items())
          + f" ({len(item_sets)} item tables)")


if __name__ == "__main__":
    main()
