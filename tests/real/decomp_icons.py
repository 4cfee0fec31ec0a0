"""The item icons of FireRed, LeafGreen and Emerald as their sources draw
them: the item icon table (src/data/item_icon_table.h, one entry of an icon
and a palette per item number, the return arrow last), each symbol's file
from src/data/graphics/items.h, and the source files the build converts:
the icon's indexed PNG (its colour numbers; its own palette is not used)
and the palette's JASC file.

The pixels are what the program must show: colour number 0 transparent
(0, 0, 0, 0), every other one opaque in the palette's colour as the JASC
file writes it. The build keeps 5 bits of each colour value (the value / 8)
and the program widens them again as the games' tools do (value * 255 / 31),
so every value of a palette must be one that this turns back into itself;
a palette with another value is refused rather than rounded. The facts
hold a SHA-1 of each icon's 24 x 24 pixels, red, green, blue and alpha,
row by row.
"""

import hashlib
import re
import struct
import zlib

from decomp_scripts import fail

SIDE = 24


def widened(value):
    """A colour value as the program shows it after the build kept 5 bits."""
    return (value // 8) * 255 // 31


# ------------------------------------------------------------------ PNG

def png_colour_numbers(path):
    """The colour numbers of an indexed, non-interlaced PNG, row by row."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is no PNG file")
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        fail(f"{path} has no header")
    width, height, depth, colour_type, _, _, interlace = header
    if colour_type != 3 or depth not in (1, 2, 4, 8) or interlace != 0:
        fail(f"{path} is no indexed, non-interlaced PNG (type {colour_type}, depth {depth})")
    stride = (width * depth + 7) // 8
    raw = zlib.decompress(compressed)
    rows, previous = [], bytes(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        row = unfilter(line[0], bytearray(line[1:]), previous, path)
        previous = bytes(row)
        per_byte = 8 // depth
        rows.append([(row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                     for x in range(width)])
    return width, height, rows


def unfilter(kind, row, previous, path):
    """One scan line with its filter undone (indexed pixels: one byte back)."""
    for x in range(len(row)):
        left = row[x - 1] if x else 0
        up = previous[x]
        up_left = previous[x - 1] if x else 0
        if kind == 1:
            row[x] = (row[x] + left) & 0xFF
        elif kind == 2:
            row[x] = (row[x] + up) & 0xFF
        elif kind == 3:
            row[x] = (row[x] + (left + up) // 2) & 0xFF
        elif kind == 4:
            estimate = left + up - up_left
            distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
            row[x] = (row[x] + (left, up, up_left)[distances.index(min(distances))]) & 0xFF
        elif kind != 0:
            fail(f"{path}: unknown PNG filter {kind}")
    return row


# -------------------------------------------------------------- palettes

def jasc_colours(path):
    lines = path.read_text(encoding="ascii").split()
    if lines[:2] != ["JASC-PAL", "0100"]:
        fail(f"{path} is no JASC palette")
    count = int(lines[2])
    values = [int(value) for value in lines[3:3 + 3 * count]]
    if len(values) != 3 * count or count > 16:
        fail(f"{path}: {count} colours, or fewer values than that")
    for value in values:
        if widened(value) != value:
            fail(f"{path}: the colour value {value} would be shown as {widened(value)}")
    return [tuple(values[i:i + 3]) for i in range(0, len(values), 3)]


# ----------------------------------------------------------------- table

def graphics_files(tree):
    """Symbol -> the source file the build converts into its stream."""
    files = {}
    text = (tree / "src/data/graphics/items.h").read_text(encoding="utf-8")
    for name, incbin in re.findall(r"\b(gItemIcon\w*)\[\]\s*=\s*INCBIN_U32\(\"([^\"]+)\"\)", text):
        source = re.sub(r"\.4bpp\.lz$", ".png", re.sub(r"\.gbapal\.lz$", ".pal", incbin))
        if source == incbin:
            fail(f"{name}: {incbin} is no compressed icon or palette")
        files[name] = tree / source
    return files


def icon_table(tree, constant, count):
    """(icon symbol, palette symbol) of items 0 ... count (count: the arrow)."""
    text = (tree / "src/data/item_icon_table.h").read_text(encoding="utf-8")
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
    entries = {}
    for designator, icon, palette in re.findall(r"\[(\w+)\]\s*=\s*\{\s*(\w+)\s*,\s*(\w+)\s*\}", text):
        number = constant(designator)
        if number in entries:
            fail(f"{tree.name}: item {number} has two icons")
        entries[number] = (icon, palette)
    if sorted(entries) != list(range(count + 1)):
        fail(f"{tree.name}: the icon table does not hold items 0 ... {count}")
    return [entries[number] for number in range(count + 1)]


def icon_pixels(picture, palette):
    width, height, rows = png_colour_numbers(picture)
    if (width, height) != (SIDE, SIDE):
        fail(f"{picture} is {width} x {height}, not {SIDE} x {SIDE}")
    colours = jasc_colours(palette)
    out = bytearray()
    for row in rows:
        for number in row:
            if number >= 16 or number >= len(colours):
                fail(f"{picture}: colour {number} is not in {palette}")
            out += bytes(4) if number == 0 else bytes(colours[number]) + b"\xff"
    return bytes(out)


def icon_hashes(tree, constant, count):
    """The SHA-1 of each icon's pixels, items 0 ... count."""
    files = graphics_files(tree)
    hashes = []
    for icon, palette in icon_table(tree, constant, count):
        for symbol in (icon, palette):
            if symbol not in files:
                fail(f"{tree.name}: no file for {symbol}")
        hashes.append(hashlib.sha1(icon_pixels(files[icon], files[palette])).hexdigest())
    return hashes
