"""The event scripts of a build as its assembler reads them: the unit
data/event_scripts.s with every file it includes, the build's conditionals
(.if and #if blocks) resolved, the constants of the headers it includes and
of its assignments, every statement expanded through the macros of
asm/macros (include/macros for Ruby) down to the script commands, whose kind
comes from the interpreter's command table (gScriptCmdTable). A ScriptUnit
follows a script through its commands to the lists its pokemart commands
name.

These readers serve tests/real/generate_facts.py and tools/derive_clerks.py;
a source they cannot read stops the program with a message.
"""

import re
import sys
import zlib
from collections import deque
from dataclasses import dataclass, field

ROM_BASE = 0x08000000  # where the cartridge's ROM lies in the address space


def fail(message):
    """Stops the program with a message under generate_facts.py's name, whose
    readers these are."""
    sys.exit("generate_facts.py: " + message)


def c_string(text):
    """A C string literal's content, escapes resolved."""
    return re.sub(r"\\(.)", lambda m: m.group(1), text)


# ------------------------------------------------------------ expressions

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


# ------------------------------------------------------------- statements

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


# ------------------------------------------------------------ script unit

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


# --------------------------------------------------------------- commands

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


# ----------------------------------------------------------------- builds

def assembler_symbols(image, revision):
    """The --defsym symbols of an edition's build (its Makefile): the game,
    the revision and the language; Emerald's build names none of these."""
    game = image.split("_")[0].upper()
    if game == "EMERALD":
        return {"MODERN": 0}
    language = "GERMAN" if "_de" in image else "ENGLISH"
    return {game: 1, "REVISION": revision, language: 1, "DEBUG": 0, "DEBUG_FIX": 0, "MODERN": 0}
