#!/usr/bin/env python3
"""Installs the build into a temporary prefix and checks what a desktop and a
shell find there: the programs, the data files, a desktop entry and AppStream
metadata that their validators pass, the icon they name, the man pages and
the bash completion. The same checks run on the release tarball
(velmora-VERSION-linux-x86_64.tar.gz, made by CPack) unpacked into a fresh
prefix as the README tells users to.

    install_test.py BUILD_DIR [CMAKE [CPACK]]
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

APP_ID = "org.velmora.velmora"
# Velmora has no dated release yet, and a release entry needs a date; the
# validator passes without one and says so only as a pedantic hint.
ALLOWED_APPSTREAM_HINTS = {"releases-info-missing"}


def run(*command, env=None):
    return subprocess.run(command, capture_output=True, text=True, env=env)


class InstalledLayout(unittest.TestCase):
    build = None
    cmake = "cmake"
    cpack = "cpack"

    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory(prefix="velmora-install-")
        cls.prefix = os.path.join(cls.temporary.name, "usr")
        cls.install()

    @classmethod
    def install(cls):
        installed = run(cls.cmake, "--install", cls.build, "--prefix", cls.prefix)
        if installed.returncode != 0:
            raise RuntimeError("cmake --install failed:\n" + installed.stdout + installed.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def desktop_entry(self):
        entry = configparser.ConfigParser(interpolation=None, strict=True)
        entry.optionxform = str  # keys are case-sensitive
        entry.read(self.path("share", "applications", APP_ID + ".desktop"), encoding="utf-8")
        return entry["Desktop Entry"]

    def test_every_file_is_in_its_place(self):
        for program in ("velmora", "velmora-cli"):
            self.assertTrue(os.access(self.path("bin", program), os.X_OK), program)
        for name in ("offsets.ini", "settings.ini", "names.ini"):
            self.assertTrue(os.path.isfile(self.path("share", "velmora", "inis", name)), name)
        for place in (("share", "applications", APP_ID + ".desktop"),
                      ("share", "metainfo", APP_ID + ".metainfo.xml"),
                      ("share", "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"),
                      ("share", "man", "man1", "velmora.1"),
                      ("share", "man", "man1", "velmora-cli.1"),
                      ("share", "bash-completion", "completions", "velmora-cli")):
            self.assertTrue(os.path.isfile(self.path(*place)), os.path.join(*place))

    def test_the_desktop_entry_passes_its_validator(self):
        checked = run("desktop-file-validate", self.path("share", "applications", APP_ID + ".desktop"))
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout + checked.stderr, "")  # not even a hint

    def test_the_appstream_metadata_passes_its_pedantic_validator(self):
        checked = run("appstreamcli", "validate", "--pedantic", "--no-net",
                      self.path("share", "metainfo", APP_ID + ".metainfo.xml"))
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        issues = set(re.findall(r"^[EWIP]: \S+: (\S+)", checked.stdout, re.MULTILINE))
        self.assertLessEqual(issues, ALLOWED_APPSTREAM_HINTS, checked.stdout)

    def test_entry_metadata_and_icon_name_each_other(self):
        entry = self.desktop_entry()
        self.assertEqual(entry["Exec"], "velmora %f")
        self.assertTrue(os.path.isfile(self.path("bin", entry["TryExec"])))
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertIn("application/x-gba-rom", entry["MimeType"].split(";"))
        component = ElementTree.parse(self.path("share", "metainfo", APP_ID + ".metainfo.xml")).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable[@type='desktop-id']"), APP_ID + ".desktop")
        binaries = {binary.text for binary in component.findall("provides/binary")}
        self.assertEqual(binaries, {"velmora", "velmora-cli"})

    def test_the_icon_is_a_square_svg(self):
        svg = ElementTree.parse(self.path("share", "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"))
        root = svg.getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(root.get("width"), root.get("height"))

    def test_the_man_pages_are_clean_roff_and_tell_what_the_programs_do(self):
        for program in ("velmora", "velmora-cli"):
            page = self.path("share", "man", "man1", program + ".1")
            warnings = run("groff", "-man", "-Tutf8", "-ww", "-z", page)
            self.assertEqual(warnings.returncode, 0, program)
            self.assertEqual(warnings.stderr, "", program)
            with open(page, encoding="utf-8") as source:
                roff = source.read()
            self.assertRegex(roff, r'^\.TH ' + program.upper() + r' 1 "" "Velmora \d+\.\d+\.\d+"')
            self.assertIn(".SH NAME\n" + program + r" \- ", roff)
        rendered = run("groff", "-man", "-Tascii", "-P-cbou", "-rLL=300n",
                       self.path("share", "man", "man1", "velmora-cli.1")).stdout
        rendered = " ".join(rendered.split())
        listing = run(self.path("bin", "velmora-cli"), "--help").stdout
        synopses = listing.split("Commands:\n", 1)[1].split("\n\n", 1)[0].splitlines()
        self.assertGreater(len(synopses), 5)
        for synopsis in synopses:
            self.assertIn(" ".join(synopsis.split()), rendered)

    def test_the_installed_programs_answer(self):
        version = run(self.path("bin", "velmora-cli"), "--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^velmora-cli \d+\.\d+\.\d+\n$")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        program = run(self.path("bin", "velmora"), "--version", env=environment)
        self.assertEqual(program.returncode, 0, program.stderr)
        self.assertEqual(program.stdout, version.stdout.replace("velmora-cli", "Velmora"))

    def test_the_bash_completion_offers_commands_and_options(self):
        if shutil.which("bash") is None:
            self.skipTest("no bash")
        script = self.path("share", "bash-completion", "completions", "velmora-cli")
        cases = [
            (["velmora-cli", ""], "info items item icon discover towns mart search export import decode encode"),
            (["velmora-cli", "--json", "en"], "encode"),
            (["velmora-cli", "--v"], "--version"),
            (["velmora-cli", "item", "fire.gba", "13", "--p"], "--price --pocket"),
            (["velmora-cli", "discover", "--"], "--save --help --"),
            (["velmora-cli", "encode", "--", "-"], ""),
        ]
        for words, expected in cases:
            line = " ".join(f"'{word}'" for word in words)
            shell = (f"source '{script}'; COMP_WORDS=({line}); COMP_CWORD={len(words) - 1}; "
                     "_velmora_cli; echo \"${COMPREPLY[*]}\"")
            environment = dict(os.environ, PATH=self.path("bin") + os.pathsep + os.environ["PATH"])
            completed = run("bash", "-c", shell, env=environment)
            self.assertEqual(completed.stdout.strip(), expected, words)


class UnpackedTarball(InstalledLayout):
    """The release tarball, made by CPack and unpacked into a fresh prefix."""

    @classmethod
    def install(cls):
        packages = os.path.join(cls.temporary.name, "packages")
        made = run(cls.cpack, "-G", "TGZ", "-B", packages, "--config", os.path.join(cls.build, "CPackConfig.cmake"))
        if made.returncode != 0:
            raise RuntimeError("cpack failed:\n" + made.stdout + made.stderr)
        tarballs = [name for name in os.listdir(packages) if name.endswith(".tar.gz")]
        if len(tarballs) != 1 or not re.fullmatch(r"velmora-\d+\.\d+\.\d+-linux-x86_64\.tar\.gz", tarballs[0]):
            raise RuntimeError(f"not one tarball named as a release: {tarballs}")
        os.makedirs(cls.prefix)
        unpacked = run("tar", "-xzf", os.path.join(packages, tarballs[0]), "--strip-components=1", "-C", cls.prefix)
        if unpacked.returncode != 0:
            raise RuntimeError("tar failed:\n" + unpacked.stderr)


if __name__ == "__main__":
    InstalledLayout.build = sys.argv.pop(1)
    if len(sys.argv) > 1:
        InstalledLayout.cmake = sys.argv.pop(1)
    if len(sys.argv) > 1:
        InstalledLayout.cpack = sys.argv.pop(1)
    unittest.main(verbosity=2)
