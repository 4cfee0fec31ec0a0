"""The maps of a build and what their events start, and the names of the
region map sections they lie in:
- the map table from data/maps/map_groups.json (groups in group_order, each
  group's maps in order) and each map's map.json: its region map section,
  its people, coordinate triggers and signs and the scripts they start, and
  its map scripts, read from the build's ScriptUnit;
- the places of each list: the events and map scripts whose scripts reach a
  pokemart command naming it;
- the name of each region map section from the game's name table: FireRed's
  sMapNames (region_map_sections.json, from KANTO_MAPSEC_START on), Ruby's
  and Emerald's gRegionMapEntries (region_map_sections.json, or
  region_map_entries_de.h for the German editions).
"""

import json
import re
from dataclasses import dataclass, field

from decomp_scripts import c_string, evaluate, fail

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


# --------------------------------------------------------------- squares

# FireRed's and LeafGreen's maps, in the order the region map keeps them.
SEVII_AND_KANTO = [("Kanto", "region_map_layout_kanto.h"), ("Sevii123", "region_map_layout_sevii_123.h"),
                   ("Sevii45", "region_map_layout_sevii_45.h"), ("Sevii67", "region_map_layout_sevii_67.h")]


def section_squares(tree, image, numbers):
    """Section number -> (map, x, y, width, height): where the region map
    puts the section.
    - FireRed/LeafGreen: the box around the squares the section fills on
      the map layer (LAYER_MAP) of the first of the four layout grids
      (sRegionMapSections_Kanto, _Sevii123, _Sevii45, _Sevii67) it lies on;
    - the German Ruby/Sapphire: gRegionMapEntries of region_map_entries_de.h;
    - English Ruby/Sapphire, Emerald: x, y, width and height of
      region_map_sections.json.
    Sections of no width or height are left out."""
    folder = tree / REGION_MAP
    if (folder / SEVII_AND_KANTO[0][1]).exists():
        return grid_squares(folder, numbers)
    german = folder / "region_map_entries_de.h"
    if "_de" in image and german.exists():
        entries = re.findall(r"\[(MAPSEC_\w+)\]\s*=\s*\{\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),",
                             german.read_text(encoding="utf-8"))
        boxes = {numbers[section]: tuple(int(value) for value in box) for section, *box in entries}
    else:
        sections = read_json(folder / "region_map_sections.json")["map_sections"]
        boxes = {numbers[section.get("id", section.get("map_section"))]:
                 (section["x"], section["y"], section["width"], section["height"])
                 for section in sections if "x" in section}
    return {number: ("Hoenn", *box) for number, box in boxes.items() if box[2] > 0 and box[3] > 0}


def grid_squares(folder, numbers):
    squares = {}
    for part, name in SEVII_AND_KANTO:
        layer = (folder / name).read_text(encoding="utf-8").split("[LAYER_DUNGEON]")[0]
        for y, row in enumerate(re.findall(r"\{\s*(MAPSEC_[^{}]*)\}", layer)):
            for x, section in enumerate(cell.strip() for cell in row.split(",")):
                number = numbers[section]
                if section == "MAPSEC_NONE" or (number in squares and squares[number][0] != part):
                    continue
                box = squares.get(number, (part, x, y, 1, 1))
                left, top = min(box[1], x), min(box[2], y)
                right, bottom = max(box[1] + box[3], x + 1), max(box[2] + box[4], y + 1)
                squares[number] = (part, left, top, right - left, bottom - top)
    return squares

