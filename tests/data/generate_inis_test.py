#!/usr/bin/env python3
"""The data-file generator refuses inconsistent facts, keeps unknown marts
out of the offsets file, and its check tells shipped files from generated
ones. Runs on a copy of the real facts with one change each."""

import contextlib
import io
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# Keep the source tree free of compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools"))
import generate_inis  # noqa: E402


class FactsCopy:
    """The real facts in a temporary folder, to be changed line by line."""

    def __init__(self, folder: Path):
        self.folder = folder / "facts"
        shutil.copytree(ROOT / "data" / "facts", self.folder)

    def replace(self, name: str, old: str, new: str) -> None:
        path = self.folder / name
        text = path.read_text(encoding="utf-8")
        assert old in text, f"{old!r} not in {name}"
        path.write_text(text.replace(old, new, 1), encoding="utf-8")


def block_of(offsets: str, section: str) -> str:
    """The comment lines, the header and the keys of one section."""
    for block in offsets.split("\n\n"):
        if f"\n[{section}]\n" in block:
            return block
    raise AssertionError(f"no section {section}")


def quietly(call, *args):
    with contextlib.redirect_stderr(io.StringIO()) as errors:
        result = call(*args)
    return result, errors.getvalue()


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.addCleanup(self.temp.cleanup)
        self.facts = self.fresh_facts()

    def fresh_facts(self) -> "FactsCopy":
        return FactsCopy(Path(tempfile.mkdtemp(dir=self.temp.name)))

    def test_refuses_inconsistent_facts(self):
        sapphire = "POKEMON SAPP\tAXPE\t0\tEnglish\tRS\t44\t348\t3954152"
        sapphire_row = sapphire + "\tUPR, PGE, G3HS, decomp\tyes\tdecomp build sha1 3ccbbd45f855\n"
        oldale = "AXPE\t0\t2\tOldale Town\t1388332\n"
        viridian_clerk = "\t5.3\t1\t1\n"
        cases = [
            ("duplicated edition", "editions.tsv", sapphire_row, sapphire_row * 2,
             "a second row"),
            ("family against title", "editions.tsv", sapphire, sapphire.replace("RS", "RG"),
             "family RG"),
            ("code of another game", "editions.tsv", "SAPP\tAXPE", "SAPP\tAXVE", "code 'AXVE'"),
            ("language against code", "editions.tsv", "AXPE\t0\tEnglish", "AXPE\t0\tGerman",
             "language German"),
            ("Japanese record of 44", "editions.tsv", "AXPJ\t0\tJapanese\tRS\t40",
             "AXPJ\t0\tJapanese\tRS\t44", "record size 44"),
            ("item count of another family", "editions.tsv", "RS\t44\t348\t3954152",
             "RS\t44\t374\t3954152", "item count 374"),
            ("item table past 32 MiB", "editions.tsv", "3954152", "33554428", "32 MiB"),
            ("unaligned item table", "editions.tsv", "3954152", "3954154", "multiple of 4"),
            ("mart past 32 MiB", "marts.tsv", oldale, oldale.replace("1388332", "33554432"),
             "32 MiB"),
            ("odd mart", "marts.tsv", oldale, oldale.replace("1388332", "1388333"), "odd"),
            ("mart inside the item table", "marts.tsv", oldale,
             oldale.replace("1388332", "3954152"), "inside the item table"),
            ("two towns on one mart", "marts.tsv", oldale, oldale.replace("1388332", "1397344"),
             "two towns"),
            ("missing mart row", "marts.tsv", "AXPE\t0\t27\tSlateport Market TMs\t1359540\n", "",
             "26 of the 27"),
            ("mart twice", "marts.tsv", oldale, oldale + oldale, "out of order"),
            ("town name against towns", "marts.tsv", oldale, oldale.replace("Oldale", "Olddale"),
             "'Oldale Town' in towns.tsv"),
            ("mart of an unknown edition", "marts.tsv", oldale, oldale.replace("AXPE", "AXPP"),
             "no row of editions.tsv"),
            ("towns out of order", "towns.tsv", "RG\t2\t", "RG\t3\t", "town 3 of RG"),
            ("semicolon in a town", "towns.tsv", "Pallet Town", "Pallet ;Town", "';'"),
            ("map section beyond a byte", "towns.tsv", "Pallet Town\t88\t", "Pallet Town\t256\t", "no byte"),
            ("map section not a number", "towns.tsv", "Pallet Town\t88\t", "Pallet Town\t-\t",
             "no plain decimal"),
            ("mart item the family lacks", "towns.tsv", "\t4,13,14,18\t", "\t4,13,14,375\t",
             "outside 1 ... 374"),
            ("mart items not numbers", "towns.tsv", "\t4,13,14,18\t", "\t4,13,,18\t", "no plain decimal"),
            ("clerk partly unknown", "towns.tsv", viridian_clerk, "\t5.3\t-\t1\n", "all '-' or none"),
            ("clerk without a mart", "towns.tsv", "\t-\t-\t-\t-\n", "\t-\t5.3\t1\t9\n",
             "without a mart"),
            ("clerk map without its number", "towns.tsv", viridian_clerk, "\t53\t1\t1\n",
             "not GROUP.NUMBER"),
            ("clerk map beyond the map table", "towns.tsv", viridian_clerk, "\t5.256\t1\t1\n",
             "outside the map table"),
            ("clerk without a local id", "towns.tsv", viridian_clerk, "\t5.3\t0\t1\n", "from 1 on"),
            ("clerk list 0", "towns.tsv", viridian_clerk, "\t5.3\t1\t0\n", "from 1 on"),
            ("two towns on one clerk list", "towns.tsv", "\t6.3\t3\t1\n", viridian_clerk,
             "same list of the same clerk"),
            ("number with blanks", "marts.tsv", oldale, oldale.replace("1388332", " 1388332"),
             "blanks"),
        ]
        for name, file, old, new, message in cases:
            with self.subTest(name):
                facts = self.fresh_facts()
                facts.replace(file, old, new)
                with self.assertRaisesRegex(generate_inis.FactError, message):
                    generate_inis.generate(facts.folder)

    def test_unknown_marts_and_item_tables_leave_out_their_keys(self):
        self.facts.replace("marts.tsv", "AXPE\t0\t3\tPetalburg City\t1397344",
                           "AXPE\t0\t3\tPetalburg City\t")
        offsets = generate_inis.generate(self.facts.folder)["offsets.ini"]
        sapphire = block_of(offsets, "POKEMON SAPPAXPE")
        self.assertIn("; marts unknown for towns 3\n", sapphire)
        self.assertIn("\nShops(2)=1388332\nShops(4)=1407888\n", sapphire)
        german_firered = block_of(offsets, "POKEMON FIREBPRD")
        self.assertIn("; POKEMON FIRE BPRD revision 0, German; item table unknown\n",
                      german_firered)
        self.assertIn("[POKEMON FIREBPRD]\nShops(1)=0\n", german_firered)
        self.assertNotIn("Itemdata", german_firered)

    def test_clerks_stand_beside_their_items_and_unknown_ones_leave_out_their_keys(self):
        self.facts.replace("towns.tsv", "\t4,13,14,18\t5.3\t1\t1\n", "\t4,13,14,18\t-\t-\t-\n")
        settings = generate_inis.generate(self.facts.folder)["settings.ini"]
        firered = settings.split("\n[MARTS-RG]\n", 1)[1].split("\n\n", 1)[0]
        self.assertTrue(firered.startswith("Items(2)=4,13,14,18\nItems(3)=4,13,14,18,17,15,85,86\n"
                                           "Clerk(3)=6.3,3,1\n"), firered)
        self.assertIn("\nItems(18)=3,26\nClerk(18)=3.13,1,4\nItems(19)=2,3,27,26\nClerk(19)=3.13,1,3\n",
                      firered)
        self.assertNotIn("Clerk(1)=", firered)
        self.assertNotIn("Clerk(2)=", firered)
        self.assertIn("; Clerk(n)=GROUP.NUMBER,LOCALID,K:", settings)

    def test_check_tells_shipped_from_generated_files(self):
        inis = Path(self.temp.name) / "inis"
        args = ["--facts", str(self.facts.folder), "--inis", str(inis)]
        self.assertEqual(quietly(generate_inis.main, args + ["--check"])[0], 1)
        self.assertEqual(quietly(generate_inis.main, args)[0], 0)
        first = {p.name: p.read_bytes() for p in inis.iterdir()}
        self.assertEqual(quietly(generate_inis.main, args)[0], 0)
        self.assertEqual({p.name: p.read_bytes() for p in inis.iterdir()}, first)
        self.assertEqual(quietly(generate_inis.main, args + ["--check"])[0], 0)

        names = inis / "names.ini"
        names.write_text(names.read_text(encoding="utf-8").replace(
            "City(1)=Pallet Town", "City(1)=Palette Town"), encoding="utf-8")
        result, errors = quietly(generate_inis.main, args + ["--check"])
        self.assertEqual(result, 1)
        self.assertIn("-City(1)=Palette Town\n+City(1)=Pallet Town\n", errors)
        self.assertIn("differ from the facts", errors)

    def test_an_inconsistent_fact_writes_nothing(self):
        inis = Path(self.temp.name) / "inis"
        self.facts.replace("editions.tsv", "AXPJ\t0\tJapanese\tRS\t40", "AXPJ\t0\tJapanese\tRS\t44")
        result, errors = quietly(generate_inis.main,
                                 ["--facts", str(self.facts.folder), "--inis", str(inis)])
        self.assertEqual(result, 2)
        self.assertIn("editions.tsv:13:", errors)
        self.assertFalse(inis.exists())


if __name__ == "__main__":
    sys.exit(unittest.main())
