#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Small synthetic files only: game text, data-file sections, .mart files,
cartridge headers, small ROM images whose item table and marts are named
the way the games name them, LZ77 streams and small images with an item
icon table.
"""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
ROM_ADDRESS = 0x08000000


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def header(title, code, maker=b"01", revision=0):
    image = bytearray(0xC0)
    image[0xA0:0xAC] = title.ljust(12, b"\0")
    image[0xAC:0xB0] = code
    image[0xB0:0xB2] = maker
    image[0xBC] = revision
    return image


def rom(title, code, record_size, count, header_pointer):
    """A header, an item table of `count` items behind item 0, a clerk's
    script and its mart list; the table named by the word at 0x1C8 or by
    code literals."""
    table = 0x200
    image = header(title, code) + bytearray(table - 0xC0)
    index_at = 14 if record_size == 44 else 10
    for item in range(count + 1):
        record = bytearray(record_size)
        struct.pack_into("<H", record, index_at, item)
        image += record
    pointer = struct.pack("<I", ROM_ADDRESS + table)
    if header_pointer:
        image[0x1C8:0x1CC] = pointer
    else:
        for at in (0xC0, 0xC4, 0xC8, 0x1C0):
            image[at:at + 4] = pointer
    while len(image) % 4:
        image += b"\0"
    script = len(image)
    mart = script + 16
    image += b"\x86" + struct.pack("<I", ROM_ADDRESS + mart) + b"\x0F\x00" + struct.pack("<I", ROM_ADDRESS + 0x100)
    image += b"\x6C\x02" + bytes(mart - script - 13)
    image += struct.pack("<4H", 13, 14, 20, 0) + b"\xEE" * 8
    return bytes(image)


def with_maps(image, script):
    """Appends a map table of one group and one map whose person's script
    is the one at `script`, and a code literal naming the table at 0x1C0."""
    image = bytearray(image)

    def add(data):
        while len(image) % 4:
            image.append(0)
        at = len(image)
        image.extend(data)
        return at

    def ptr(at):
        return struct.pack("<I", ROM_ADDRESS + at)

    blocks = add(bytes(16))
    layout = add(struct.pack("<ii", 2, 2) + ptr(blocks) * 4)
    person = add(bytes([1, 0, 0, 0]) + struct.pack("<hh", 3, 4) + bytes(8) + ptr(script) + bytes(4))
    events = add(bytes([1, 0, 0, 0]) + ptr(person) + bytes(12))
    scripts = add(bytes([3]) + ptr(script) + bytes([0]))
    header_at = add(ptr(layout) + ptr(events) + ptr(scripts) + bytes(4) + bytes(4) + bytes([5]) + bytes(7))
    group = add(ptr(header_at))
    table = add(ptr(group))
    image[0x1C0:0x1C4] = ptr(table)
    return bytes(image)


def text_codec():
    write("fuzz_text_codec", "item_name", bytes([0xC3, 0xCE, 0xBF, 0xC7, 0x00, 0xA2, 0xFF]))
    write("fuzz_text_codec", "line_breaks", bytes([0xBB, 0xFE, 0xBC, 0xFA, 0xBD, 0xFB, 0xBE, 0xFC, 0x01, 0xFD, 0x01]))
    write("fuzz_text_codec", "typed", "POTION [PLAYER] \\c[&H01] \"é\" [Lv] ·\r\n€ 日本")
    write("fuzz_text_codec", "every_byte", bytes(range(256)))


def data_files():
    write("fuzz_data_files", "offsets", "[POKEMON FIREBPRE]\nItemdata=4096\nShops(1)=36864\nShops(2)=0\n")
    write("fuzz_data_files", "settings",
          "[CONFIG-RG]\nShopcount=2\n[MARTS-RG]\nItems(1)=13,14,20\n[CONFIG-E]\nShopcount=32767\n")
    write("fuzz_data_files", "names", "; names\n[CITYS-RG]\nCity(1)=Pallet Town\ncity(1) = Viridian City ;x\n")


def mart_file():
    write("fuzz_mart_file", "three_items", b"ZENKA\x03" + struct.pack("<4H", 13, 14, 20, 0) + bytes(18))
    write("fuzz_mart_file", "thirteen_items", b"ZENKA\x0D" + struct.pack("<13H", *range(1, 14)))
    write("fuzz_mart_file", "short", b"ZENKA\x01\x0D\x00")


def headers():
    write("fuzz_header", "firered", bytes(header(b"POKEMON FIRE", b"BPRE")))
    write("fuzz_header", "emerald_rev1", bytes(header(b"POKEMON EMER", b"BPEE", revision=1)))
    write("fuzz_header", "ruby_german", bytes(header(b"POKEMON RUBY", b"AXVD")))
    write("fuzz_header", "japanese", bytes(header(b"POKEMON LEAF", b"BPGJ")))
    write("fuzz_header", "other", bytes(header(b"ADVANCE WARS", b"AWRE", b"A4")))


def discovery():
    write("fuzz_discovery", "firered", rom(b"POKEMON FIRE", b"BPRE", 44, 374, True))
    write("fuzz_discovery", "ruby", rom(b"POKEMON RUBY", b"AXVE", 44, 348, False))
    write("fuzz_discovery", "japanese", rom(b"POKEMON FIRE", b"BPRJ", 40, 374, True))
    write("fuzz_discovery", "cut_table", rom(b"POKEMON EMER", b"BPEE", 44, 376, True)[:0x1000])
    emerald = rom(b"POKEMON EMER", b"BPEE", 44, 376, True)
    clerk = emerald.index(b"\x86" + struct.pack("<I", ROM_ADDRESS + 0x200 + 377 * 44 + 16))
    write("fuzz_discovery", "maps", with_maps(emerald, clerk))


def list_writer():
    """The first three bytes choose the list and its new length; the rest is
    an image as for discovery, with FF padding at its end or without."""
    firered = rom(b"POKEMON FIRE", b"BPRE", 44, 374, True)
    write("fuzz_list_writer", "shorter", bytes([0, 2, 0]) + firered)
    write("fuzz_list_writer", "longer_padded", bytes([0, 20, 0]) + firered + b"\xFF" * 256)
    write("fuzz_list_writer", "longer_trimmed", bytes([0, 20, 0]) + rom(b"POKEMON RUBY", b"AXVE", 44, 348, False))
    write("fuzz_list_writer", "too_long", bytes([0, 0x01, 0x04]) + firered)


def lz77(data, copies=True):
    """The games' LZ77 stream of the bytes: literals, and with `copies` a
    copy of the byte before wherever a run of it begins (overlapping)."""
    out = bytearray(b"\x10" + struct.pack("<I", len(data))[:3])
    at = 0
    while at < len(data):
        flags = len(out)
        out.append(0)
        for bit in range(8):
            if at >= len(data):
                break
            run = 0
            while copies and at > 0 and run < 18 and at + run < len(data) and data[at + run] == data[at - 1]:
                run += 1
            if run >= 3:
                out[flags] |= 0x80 >> bit
                out += bytes([(run - 3) << 4, 0])
                at += run
            else:
                out.append(data[at])
                at += 1
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def icon_image(entries):
    """A code literal at 0x100 naming an icon table at 0x200 of `entries`
    entries, the streams of a ball-like picture and its palette behind it."""
    tiles = bytes(((x * 7 + y) // 5) % 4 * 0x11 for y in range(24) for x in range(12))
    palette = struct.pack("<16H", *[0] + [0x7FFF >> n for n in range(15)])
    image = bytearray(0x200 + 8 * entries)
    image[0x100:0x104] = struct.pack("<I", ROM_ADDRESS + 0x200)
    tiles_at = len(image)
    image += lz77(tiles)
    palette_at = len(image)
    image += lz77(palette, copies=False)
    for entry in range(entries):
        image[0x200 + 8 * entry:0x208 + 8 * entry] = struct.pack("<II", ROM_ADDRESS + tiles_at,
                                                                ROM_ADDRESS + palette_at)
    return bytes(image)


def item_icons():
    write("fuzz_item_icons", "table", icon_image(3))
    write("fuzz_item_icons", "copies", lz77(b"ab" + b"b" * 40 + bytes(range(30)) + b"\0" * 216))
    write("fuzz_item_icons", "palette", lz77(bytes(range(32)), copies=False))


if __name__ == "__main__":
    text_codec()
    data_files()
    mart_file()
    headers()
    discovery()
    list_writer()
    item_icons()
