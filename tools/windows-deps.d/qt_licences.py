#!/usr/bin/env python3
"""Gathers the licence texts of a Qt module's source tree into one folder:
the module's own (LICENSES/*.txt, the LGPL among them) and those of the
third-party code Qt builds in, each named in a qt_attribution.json beside
it, with an index of who holds what under which licence.

    qt_licences.py SOURCE_TREE DESTINATION

Run once per module into the same DESTINATION; the index grows.
"""
import json
import pathlib
import shutil
import sys


def attributions(source):
    """Every entry of every qt_attribution.json, with the folder it lies in."""
    for path in sorted(source.rglob("qt_attribution.json")):
        if "tests" in path.relative_to(source).parts:
            continue
        # Some of Qt's files hold line breaks inside strings.
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def licence_files(folder, entry):
    names = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    return [folder / name for name in names if name and (folder / name).is_file()]


def main(source, destination):
    destination.mkdir(parents=True, exist_ok=True)
    for text in sorted((source / "LICENSES").glob("*.txt")):
        shutil.copyfile(text, destination / text.name)
    third_party = destination / "third-party"
    third_party.mkdir(exist_ok=True)
    with open(destination / "THIRD-PARTY.txt", "a", encoding="utf-8") as index:
        for folder, entry in attributions(source):
            files = licence_files(folder, entry)
            for number, text in enumerate(files):
                suffix = f"-{number + 1}" if len(files) > 1 else ""
                shutil.copyfile(text, third_party / f"{entry['Id']}{suffix}.txt")
            index.write(f"{entry.get('Name', entry['Id'])} {entry.get('Version', '')}\n"
                        f"  in {source.name}/{folder.relative_to(source)}\n"
                        f"  licence: {entry.get('License', '?')}"
                        f" (third-party/{entry['Id']}*.txt)\n"
                        f"  {entry.get('Copyright', '').strip()}\n\n")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
