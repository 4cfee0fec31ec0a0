#!/usr/bin/env python3
"""Writes the clerk of every town's mart into data/facts/towns.tsv, from the
games' public decompilations.

    python3 tools/derive_clerks.py SOURCES

SOURCES is the folder of built decompilation trees that
tests/real/generate_facts.py reads (pokefirered, pokeruby, pokeruby_de,
pokeemerald, each with the linked .elf of its editions); this script reads
them the same way, through that script's readers and the modules beside it
(decomp_scripts.py, decomp_maps.py).

A town's clerk is the person on a map whose script sells the town's list:
- clerk_map   "GROUP.NUMBER", the map's place in the map table;
- clerk       the person's local id on that map;
- clerk_list  which of the lists the person's script names the town's list
              is, from 1: its own path first (command after command from the
              script's start until it ends or jumps), then the paths it leads
              to (goto, call, their conditional forms, the script a trainer
              battle goes on with) in the order met, breadth first, each
              command read once.
Towns without a mart get "-" in all three.

Town n is tied to its list through the offsets of marts.tsv for the English
revision 0 edition of its family (BPRE for RG, AXVE for RS, BPEE for E) and
the symbol table of that edition's .elf. The clerks then hold for every
edition of the family: for each one, the same person's list number
clerk_list must sell the town's mart_items, or nothing is written.
"""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # keep the source tree free of compiled files
sys.path.insert(0, str(ROOT / "tests" / "real"))
from decomp_maps import game_maps  # noqa: E402
from decomp_scripts import ScriptUnit, assembler_symbols  # noqa: E402
import generate_facts as decomp  # noqa: E402

TOWNS = ROOT / "data" / "facts" / "towns.tsv"
MARTS = ROOT / "data" / "facts" / "marts.tsv"
CLERK_COLUMNS = ["clerk_map", "clerk", "clerk_list"]
FAMILY_OF_CODE = {"BPR": "RG", "BPG": "RG", "AXV": "RS", "AXP": "RS", "BPE": "E"}
# The edition whose offsets in marts.tsv tie each town to its list.
REFERENCE = {"RG": ("BPRE", 0), "RS": ("AXVE", 0), "E": ("BPEE", 0)}


def fail(message):
    sys.exit("derive_clerks.py: " + message)


def read_tsv(path):
    lines = path.read_text(encoding="utf-8").rstrip("\n").split("\n")
    columns = lines[0].split("\t")
    return columns, [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


class Edition:
    """One image's build: its scripts, maps and pokemart lists."""

    def __init__(self, sources, entry, item_sets):
        self.image, tree_name, self.stem, _, self.code, self.revision, item_set = entry
        self.tree = sources / tree_name
        self.lists = decomp.mart_lists(self.tree, item_sets[item_set])
        self.unit = ScriptUnit(self.tree, assembler_symbols(self.image, self.revision))
        self.maps = {(fact.group, fact.number): fact for fact in game_maps(self.tree, self.unit)}

    @property
    def family(self):
        return FAMILY_OF_CODE[self.code[:3]]

    def list_labels(self):
        """File offset -> label of every pokemart list, from the .elf."""
        elf = self.tree / (self.stem + ".elf")
        symbols = decomp.elf_symbols(elf)
        return {decomp.file_offset(symbols, label, elf): label for label in self.lists}

    def persons(self):
        """(group, number, local id, its script) of every person with a script."""
        for (group, number), fact in sorted(self.maps.items()):
            for event, script in fact.roots:
                if event[0] == "person":
                    yield group, number, event[1], script

    def clerk_list(self, group, number, local_id, k):
        """The items of list k of the person's script; None if there is none."""
        fact = self.maps.get((group, number))
        scripts = [script for event, script in (fact.roots if fact else [])
                   if event[0] == "person" and event[1] == local_id]
        if len(scripts) != 1:
            return None
        lists = self.unit.lists_of(scripts[0])
        return self.lists[lists[k - 1]] if k <= len(lists) else None


def clerks_of_lists(edition):
    """List label -> every (group, number, local id, k) whose script names it."""
    clerks = {}
    for group, number, local_id, script in edition.persons():
        lists = edition.unit.lists_of(script)
        for k, label in enumerate(lists, 1):
            if label in lists[:k - 1]:
                print(f"{edition.image}: map {group}.{number} person {local_id} names {label} twice",
                      file=sys.stderr)
                continue
            clerks.setdefault(label, []).append((group, number, local_id, k))
    return clerks


def derive(reference, towns, marts):
    """town n -> (group, number, local id, k) for the towns of one family."""
    labels = reference.list_labels()
    clerks = clerks_of_lists(reference)
    found = {}
    for town in towns:
        n = int(town["n"])
        offset = int(marts[n]["offset"])
        if town["mart_items"] == "-":
            if offset:
                fail(f"{town['town']} has no mart items but a mart at {offset}")
            continue
        label = labels.get(offset)
        if label is None:
            fail(f"{reference.image}: no pokemart list at {offset} ({town['town']})")
        items = ",".join(str(item) for item in reference.lists[label])
        if items != town["mart_items"]:
            fail(f"{town['town']}: {label} sells {items}, towns.tsv says {town['mart_items']}")
        candidates = clerks.get(label, [])
        if len(candidates) != 1:
            fail(f"{town['town']}: {label} is sold by {len(candidates)} persons: {candidates}")
        found[n] = candidates[0]
    return found


def verify(editions, towns, found):
    """Every edition of the family: the same person's list k sells the town's items."""
    for edition in editions:
        for town in towns:
            clerk = found.get(int(town["n"]))
            if clerk is None:
                continue
            items = edition.clerk_list(*clerk)
            if items is None or ",".join(str(item) for item in items) != town["mart_items"]:
                fail(f"{edition.image}: map {clerk[0]}.{clerk[1]} person {clerk[2]} list {clerk[3]} "
                     f"sells {items}, not the items of {town['town']}")


def main():
    if len(sys.argv) != 2:
        fail("usage: derive_clerks.py SOURCES")
    sources = Path(sys.argv[1])
    columns, towns = read_tsv(TOWNS)
    columns = [column for column in columns if column not in CLERK_COLUMNS]
    columns[columns.index("mart_items") + 1:columns.index("mart_items") + 1] = CLERK_COLUMNS
    _, mart_rows = read_tsv(MARTS)
    item_sets = {name: decomp.read_items(sources, name)[1] for name in decomp.ITEM_SOURCES}
    editions = [Edition(sources, entry, item_sets) for entry in decomp.EDITIONS]

    for family, (code, revision) in REFERENCE.items():
        family_towns = [town for town in towns if town["family"] == family]
        marts = {int(row["n"]): row for row in mart_rows
                 if row["code"] == code and int(row["revision"]) == revision}
        reference = next(e for e in editions if e.code == code and e.revision == revision)
        found = derive(reference, family_towns, marts)
        members = [edition for edition in editions if edition.family == family]
        verify(members, family_towns, found)
        for town in family_towns:
            clerk = found.get(int(town["n"]))
            town.update(zip(CLERK_COLUMNS, (f"{clerk[0]}.{clerk[1]}", str(clerk[2]), str(clerk[3]))
                            if clerk else ("-", "-", "-")))
        print(f"{family}: {len(found)} clerks, the same in " + ", ".join(e.image for e in members))

    lines = ["\t".join(columns)] + ["\t".join(town[column] for column in columns) for town in towns]
    TOWNS.write_text("\n".join(lines) + "\n", encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
