#!/usr/bin/env python3
"""Turns a man page written in a small Markdown dialect into roff (man macros).

    manpage.py SOURCE OUTPUT --version 6.5.2 [--commands-from path/to/velmora-cli]

The dialect, all the man pages need:
  % NAME SECTION "footer" "header"   the first line: the title line
  # HEADING                          a section
  a paragraph                        lines up to an empty line
  **bold**  *italic*                 inline
  TERM line, then ": text" lines     a tagged paragraph (options, files)
  ``` ... ```                        an example, set as it is
  @COMMANDS@                         the commands of velmora-cli, taken from
                                     its own help, so the two never differ
"@VERSION@" anywhere becomes the version.
"""
import argparse
import re
import subprocess
import sys


def escape(text):
    """Roff-safe text: backslashes, and dots or quotes that would start a request."""
    text = text.replace("\\", "\\e")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.MULTILINE)


def minus(text):
    """Dashes of options and examples as ASCII minus signs, so they can be copied."""
    return text.replace("-", "\\-")


def option_dashes(text):
    """Dashes that begin an option ("--save", "-h") as minus signs; hyphens in words stay."""
    return re.sub(r"(?<![\w\\])-(?=[-\w])", r"\\-", text)


def inline(text):
    text = re.sub(r"\*\*(.+?)\*\*", lambda m: "\\fB" + minus(m.group(1)) + "\\fR", escape(text))
    text = re.sub(r"\*(.+?)\*", lambda m: "\\fI" + m.group(1) + "\\fR", text)
    return option_dashes(text).replace(" - ", " \\- ")  # a spaced dash is a dash, not a hyphen


def block(lines):
    """An example, line by line as it stands."""
    return [".PP", ".RS 4", ".nf"] + [minus(escape(line)) if line else "" for line in lines] + [".fi", ".RE"]


def tagged(term, text):
    return [".TP", inline(term), inline(text)]


def cli_commands(cli):
    """(synopsis, help) of every command, from the tool's own --help."""
    def run(*arguments):
        return subprocess.run([cli, *arguments], check=True, capture_output=True, text=True).stdout

    listing = run("--help").split("Commands:\n", 1)[1].split("\n\n", 1)[0]
    commands = []
    for line in listing.splitlines():
        synopsis = line.strip()
        help_text = run(synopsis.split()[0], "--help").split("\n\n", 1)[1].strip()
        commands.append((synopsis, " ".join(help_text.split())))
    if not commands:
        sys.exit(f"manpage.py: {cli} --help lists no commands")
    return commands


def convert(source, version, cli):
    lines = source.replace("@VERSION@", version).splitlines()
    title = re.match(r'^% (\S+) (\S+) (".*?") (".*?")$', lines[0])
    if not title:
        sys.exit("manpage.py: the first line must be: % NAME SECTION \"footer\" \"header\"")
    out = [f".TH {title.group(1)} {title.group(2)} \"\" {title.group(3)} {title.group(4)}", ".nh", ".ad l"]
    paragraph = []
    index = 1

    def flush():
        if paragraph:
            if not out[-1].startswith(".SH"):  # right after a heading, as whatis expects NAME
                out.append(".PP")
            out.append(inline(" ".join(paragraph)))
            paragraph.clear()

    while index < len(lines):
        line = lines[index].rstrip()
        following = lines[index + 1].rstrip() if index + 1 < len(lines) else ""
        if line.startswith("# "):
            flush()
            out.append(".SH " + minus(escape(line[2:].upper())))
        elif line == "```":
            flush()
            end = lines.index("```", index + 1)
            out.extend(block(lines[index + 1:end]))
            index = end
        elif line == "@COMMANDS@":
            flush()
            if cli is None:
                sys.exit("manpage.py: @COMMANDS@ needs --commands-from")
            for synopsis, help_text in cli_commands(cli):
                out.extend([".TP", "\\fB" + minus(escape(synopsis)) + "\\fR", option_dashes(escape(help_text))])
        elif line and not line.startswith(": ") and following.startswith(": "):
            flush()
            text = [following[2:]]
            index += 2
            while index < len(lines) and lines[index].strip() and not lines[index].startswith(("#", ": ")):
                text.append(lines[index].strip())
                index += 1
            out.extend(tagged(line, " ".join(text)))
            continue
        elif line:
            paragraph.append(line.strip())
        else:
            flush()
        index += 1
    flush()
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--version", required=True)
    parser.add_argument("--commands-from", help="velmora-cli, whose help fills @COMMANDS@")
    arguments = parser.parse_args()
    with open(arguments.source, encoding="utf-8") as source:
        roff = convert(source.read(), arguments.version, arguments.commands_from)
    with open(arguments.output, "w", encoding="utf-8") as output:
        output.write(roff)


if __name__ == "__main__":
    main()
