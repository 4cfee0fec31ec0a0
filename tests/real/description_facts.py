"""Item descriptions for facts.tsv (see generate_facts.py, which calls
description_rows for every item table source).

Each item's description comes from the item table source: the symbol its
.description names, and that symbol's string literal in the description
sources below (for FireRed and LeafGreen the generated src/data/items.h,
whose TM and HM records name the move descriptions). The text is written
twice, as the bytes the game's charmap.txt makes of it and as the
program's display text of those bytes: the glyphs as generate_facts.py
shows names, every line break (FE, and FA) as CR LF and FB as two.
"""

import re

# item table source: tree, the item table, the files holding the texts.
DESCRIPTION_SOURCES = {
    "ruby_en": ("pokeruby", "src/data/items_en.h", ["src/data/item_descriptions_en.h"]),
    "ruby_de": ("pokeruby_de", "src/data/items_de.h", ["src/data/item_descriptions_de.h"]),
    "firered": ("pokefirered", "src/data/items.h", ["src/data/items.h", "src/move_descriptions.c"]),
    "emerald": ("pokeemerald", "src/data/items.h", ["src/data/text/item_descriptions.h"]),
}

LITERAL = re.compile(r'(\w+)\s*\[\s*\]\s*=\s*_\(\s*((?:"(?:\\.|[^"\\])*"\s*)+)\)')
STRING = re.compile(r'"((?:\\.|[^"\\])*)"')
# C escapes in the sources and the charmap entries they stand for.
ESCAPES = {"\\n": "\\n", "\\l": "\\l", "\\p": "\\p", "\\'": "'", '\\"': '"', "\\\\": "\\"}
LINE_BREAKS = {0xFE: "\r\n", 0xFA: "\r\n", 0xFB: "\r\n\r\n"}
ARGUMENT_CODES = (0xFC, 0xFD)


class DescriptionError(Exception):
    pass


def literals(tree, paths):
    """symbol -> the source text of its string literal, pieces joined,
    escapes as written."""
    texts = {}
    for path in paths:
        for match in LITERAL.finditer((tree / path).read_text(encoding="utf-8")):
            texts.setdefault(match.group(1), "".join(STRING.findall(match.group(2))))
    return texts


def encode(charmap, text):
    out = bytearray()
    plain = ""
    at = 0
    while at < len(text):
        if text[at] == "\\":
            escape = text[at:at + 2]
            if escape not in ESCAPES or ESCAPES[escape] not in charmap.characters:
                raise DescriptionError(f"no charmap entry for {escape!r} in {text!r}")
            out += charmap.encode(plain) + charmap.characters[ESCAPES[escape]]
            plain = ""
            at += 2
            continue
        plain += text[at]
        at += 1
    return bytes(out + charmap.encode(plain))


def display(charmap, text_bytes):
    """The program's display text: each line's glyphs as the charmap shows
    names, the line breaks as CR LF."""
    out, line, at = [], bytearray(), 0
    while at < len(text_bytes):
        byte = text_bytes[at]
        if byte in LINE_BREAKS:
            out.append(charmap.display(bytes(line)) + LINE_BREAKS[byte])
            line = bytearray()
            at += 1
            continue
        width = 2 if byte in ARGUMENT_CODES else 1
        line += text_bytes[at:at + width]
        at += width
    return "".join(out) + charmap.display(bytes(line))


def description_rows(sources, item_set, charmap, constants, struct_blocks):
    """("description", ITEMSET, NUMBER, BYTES, TEXT) for items 0 ... ITEMS_COUNT - 1;
    TEXT with its line breaks written as \\n."""
    tree_name, table, paths = DESCRIPTION_SOURCES[item_set]
    tree = sources / tree_name
    texts = literals(tree, paths)
    symbols = {}
    for number, (designator, block) in enumerate(struct_blocks((tree / table).read_text(encoding="utf-8"))):
        match = re.search(r"\.description\s*=\s*(\w+)", block)
        if not match:
            raise DescriptionError(f"{table}: an item without a description: {block[:80]}")
        symbols[constants.value(designator) if designator else number] = match.group(1)
    count = constants.value("ITEMS_COUNT")
    if sorted(symbols) != list(range(count)):
        raise DescriptionError(f"{table}: descriptions for {len(symbols)} items, ITEMS_COUNT is {count}")
    rows = []
    for number in range(count):
        if symbols[number] not in texts:
            raise DescriptionError(f"{table}: no text for {symbols[number]}")
        text_bytes = encode(charmap, texts[symbols[number]])
        shown = display(charmap, text_bytes).replace("\r\n", "\\n")
        rows.append(("description", item_set, number, text_bytes.hex().upper(), shown))
    return rows
