#!/usr/bin/env python3
"""Every program that the build, the scripts and the tests start comes from a
package that the setup installs.

The sources are scanned for what they start: the shell lines of the scripts
(every command word, through pipes, lists, substitutions, wrappers such as
`timeout`, `xvfb-run` or `env`, and the strings given to `eval` or `sh -c`),
the C++ calls (fw::Shell, QProcess::start, posix_spawnp, exec*, std::system,
QStandardPaths::findExecutable), the Python calls (subprocess, shutil.which,
sys.executable) and what CMake runs (COMMAND, find_program, the compiler,
pkg-config, moc, the linker). Each program found must have a row in the
table (tools/program_packages.txt: program, Debian package, and for a program
that another starts, `via` and that program), and each row's package must be
in the setup's list (scripts/setup's PACKAGES, or scripts/setup-asan's for
the sanitized build) or come with every Debian system (Essential, or
Priority: required, which a minimal bootstrap installs).

With --dpkg the table is also held to the machine: each program is looked up
on the PATH and `dpkg -S` must name the row's package, or one that the row's
package depends on; a program of scripts/setup's list must be installed. A
program that the alternatives system provides (its link leads through
/etc/alternatives: awk, c++) may stand for any package that registers a
provider of that alternative (`update-alternatives --list awk`): the row's
package, or one it depends on, must own one of them, whichever the machine
has chosen (gawk, brought in by another package, takes awk over from mawk).

    started_programs.py ROOT [--table FILE] [--dpkg] [--list] [--setup FILE]
                             [--altdir DIR] [--admindir DIR]

Exit status 0 when every program is provided for, 1 otherwise (each fault a
line on standard output).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

SKIP_DIRS = {".git", "fixtures"}
# The check's own test: its cases are texts for the scan to read, not starts.
NOT_SCANNED = {os.path.join("tests", "tools", "started_programs_test.py")}

SHELL_BUILTINS = set("""
: . [ [[ ]] alias bg bind break builtin caller cd command compgen complete continue declare dirs disown echo
enable eval exec exit export false fc fg getopts hash help history jobs kill let local logout mapfile popd printf
pushd pwd read readarray readonly return set shift shopt source suspend test times trap true type typeset ulimit
umask unalias unset wait
""".split())
SHELL_KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "for", "in", "case", "esac",
                  "function", "select", "time", "{", "}", "!"}
# Wrappers whose later words hold the command they start: for each, the
# options that take a value and how many plain words come before the command.
WRAPPERS = {
    "env": ({"-u", "-C", "-S"}, 0),
    "nohup": (set(), 0),
    "nice": ({"-n"}, 0),
    "sudo": ({"-u", "-g", "-C"}, 0),
    "timeout": ({"-s", "-k", "--signal", "--kill-after"}, 1),
    "taskset": ({"-c"}, 0),
    "flock": ({"-w", "-E", "-c"}, 1),
    "xvfb-run": ({"-s", "-n", "-e", "-f", "-p", "--server-args", "--server-num", "--error-file", "--auth-file"}, 0),
}

# What CMake itself starts when the build files ask for it.
CMAKE_IMPLIED = [
    (re.compile(r"\bproject\s*\([^)]*\bCXX\b"), "c++"),
    (re.compile(r"\bfind_package\s*\(\s*PkgConfig\b"), "pkg-config"),
    (re.compile(r"\bAUTOMOC\s+ON\b"), "moc"),
    (re.compile(r"-fuse-ld=gold"), "ld.gold"),
]
CMAKE_VARIABLES = {"${CMAKE_COMMAND}": "cmake", "${CMAKE_CTEST_COMMAND}": "ctest", "${CMAKE_CPACK_COMMAND}": "cpack",
                   "Python3::Interpreter": "python3", "${Python3_EXECUTABLE}": "python3"}


def kind_of(path):
    name = os.path.basename(path)
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return "cmake"
    if name.endswith((".cpp", ".h", ".cc", ".hpp")):
        return "cpp"
    if name.endswith(".py"):
        return "python"
    if name.endswith(".sh"):
        return "shell"
    try:
        with open(path, "rb") as f:
            first = f.readline(200)
    except OSError:
        return None
    if first.startswith(b"#!"):
        if b"python" in first:
            return "python"
        if re.search(rb"\b(ba|da)?sh\b", first):
            return "shell"
    return None


def source_files(root):
    """The files to scan: the tree's own (build folders and fixtures left out),
    found by walking it, so that an exported tree without .git is scanned alike."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if d not in SKIP_DIRS and not (rel == "." and d.startswith("build")))
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            if os.path.normpath(os.path.join(rel, name)) in NOT_SCANNED:
                continue
            kind = kind_of(path)
            if kind:
                yield path, kind


# ---- shell -------------------------------------------------------------------

REDIRECTION = re.compile(r"\d*(<<<|<<-|<<|>>|>&|<&|&>|>\||>|<)")


class ShellScanner:
    """Finds the command words of a shell text. Not a full parser: it knows
    quoting, comments, substitutions, here-documents, redirections, `case`
    patterns, `for` lists, functions and the wrappers above, which is what the
    project's scripts use."""

    OPERATORS = ["&&", "||", ";;", "|&", "|", "&", ";", "(", ")", "\n"]

    def __init__(self, text):
        self.text = text
        self.found = []          # (program, line)
        self.functions = set(re.findall(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\)", text, re.M))
        self.functions |= set(re.findall(r"^\s*function\s+([A-Za-z_][\w-]*)", text, re.M))

    def scan(self, line=1):
        self._commands(self._tokens(self.text, line))
        return self.found

    # Tokens: ("word", text, quoted, line, subs) or ("op", text, line); the
    # substitutions inside a word ($(...), `...`) are scanned on their own.
    def _tokens(self, text, line):
        i, n = 0, len(text)
        tokens = []
        heredocs = []
        while i < n:
            c = text[i]
            if c == "\n":
                tokens.append(("op", "\n", line))
                line += 1
                i += 1
                for tag in heredocs:  # skip each here-document's body
                    while i < n:
                        end = text.find("\n", i)
                        end = n if end < 0 else end
                        body_line = text[i:end]
                        i = end + 1
                        line += 1
                        if body_line.strip() == tag:
                            break
                heredocs = []
                continue
            if c in " \t":
                i += 1
                continue
            if c == "\\" and i + 1 < n and text[i + 1] == "\n":
                i += 2
                line += 1
                continue
            if c == "#":
                while i < n and text[i] != "\n":
                    i += 1
                continue
            op = next((o for o in self.OPERATORS if text.startswith(o, i)), None)
            if op and op != "\n":
                if op == "(" and text.startswith("((", i):  # arithmetic: no commands in it
                    depth, i = 0, i
                    while i < n:
                        if text[i] == "(":
                            depth += 1
                        elif text[i] == ")":
                            depth -= 1
                            if depth == 0:
                                break
                        i += 1
                    i += 1
                    continue
                tokens.append(("op", op, line))
                i += len(op)
                continue
            m = REDIRECTION.match(text, i)
            if m:
                i = m.end()
                while i < n and text[i] in " \t":
                    i += 1
                word, i, line2, subs, _ = self._word(text, i, line)
                if m.group(1) in ("<<", "<<-"):
                    heredocs.append(word.strip("'\""))
                for sub in subs:
                    self._scan_sub(*sub)
                line = line2
                continue
            word, i, line2, subs, quoted = self._word(text, i, line)
            tokens.append(("word", word, quoted, line, subs))
            line = line2
        return tokens

    def _word(self, text, i, line):
        """One word from i: its text (quotes kept), the end, the line after it,
        its substitutions (text, line) and whether any of it was quoted."""
        n = len(text)
        start = i
        subs = []
        quoted = False
        while i < n:
            c = text[i]
            if c == "(" and re.match(r"[A-Za-z_]\w*(\[[^]]*\])?\+?=$", text[start:i]):
                # an array assignment: its words are data, but not their substitutions
                i += 1
                while i < n and text[i] != ")":
                    if text[i] in " \t\n":
                        line += text[i] == "\n"
                        i += 1
                        continue
                    _, i, line, inner, _ = self._word(text, i, line)
                    subs += inner
                i += 1
                continue
            if c in " \t\n" or (c in ";&|()<>" and not text.startswith("$(", i)):
                break
            if c == "\\":
                i += 2
                continue
            if c == "'":
                quoted = True
                end = text.find("'", i + 1)
                end = n - 1 if end < 0 else end
                line += text.count("\n", i, end)
                i = end + 1
                continue
            if c == '"':
                quoted = True
                i += 1
                while i < n and text[i] != '"':
                    if text[i] == "\\":
                        i += 2
                        continue
                    if text.startswith("$(", i) or text[i] == "`":
                        i, line = self._substitution(text, i, line, subs)
                        continue
                    if text[i] == "\n":
                        line += 1
                    i += 1
                i += 1
                continue
            if text.startswith("$(", i) or c == "`":
                i, line = self._substitution(text, i, line, subs)
                continue
            if text.startswith("${", i):
                depth = 0
                while i < n:
                    if text[i] == "{":
                        depth += 1
                    elif text[i] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    i += 1
                i += 1
                continue
            i += 1
        return text[start:i], i, line, subs, quoted

    def _substitution(self, text, i, line, subs):
        n = len(text)
        if text[i] == "`":
            end = text.find("`", i + 1)
            end = n if end < 0 else end
            subs.append((text[i + 1:end], line))
            return end + 1, line + text.count("\n", i, end)
        if text.startswith("$((", i):  # arithmetic
            depth = 0
            j = i + 1
            while j < n:
                if text[j] == "(":
                    depth += 1
                elif text[j] == ")":
                    depth -= 1
                    if depth == 0:
                        break
                j += 1
            return j + 1, line + text.count("\n", i, j)
        depth, j = 0, i + 1
        in_single = in_double = False
        while j < n:
            c = text[j]
            if c == "\\" and not in_single:
                j += 2
                continue
            if c == "'" and not in_double:
                in_single = not in_single
            elif c == '"' and not in_single:
                in_double = not in_double
            elif not in_single and not in_double:
                if c == "(":
                    depth += 1
                elif c == ")":
                    depth -= 1
                    if depth == 0:
                        break
            j += 1
        subs.append((text[i + 2:j], line))
        return j + 1, line + text.count("\n", i, j)

    def _scan_sub(self, text, line):
        inner = ShellScanner(text)
        inner.functions |= self.functions
        self.found += inner.scan(line)

    @staticmethod
    def _unquote(word):
        out, i = [], 0
        while i < len(word):
            c = word[i]
            if c == "\\" and i + 1 < len(word):
                out.append(word[i + 1])
                i += 2
            elif c in "'\"":
                i += 1
            else:
                out.append(c)
                i += 1
        return "".join(out)

    def _commands(self, tokens):
        at_command = True
        state = []            # per open `case`: "word" before its `in`, "pattern", "body"
        skip = None           # "op": a `for` list, "]]": a `[[ ]]` test
        words = None          # the current simple command's words
        for t in tokens + [("op", "\n", 0)]:
            if t[0] == "op":
                if words:
                    self._simple(words)
                words = None
                op = t[1]
                if skip == "op":
                    skip = None
                if state and state[-1] == "pattern" and op == ")":
                    state[-1] = "body"
                elif op == ";;" and state:
                    state[-1] = "pattern"
                at_command = True
                continue
            _, word, quoted, line, subs = t
            for sub in subs:
                self._scan_sub(*sub)
            plain = self._unquote(word)
            if skip:
                if skip == plain and not quoted:
                    skip = None
                continue
            if state and state[-1] in ("word", "pattern"):
                if not quoted and plain == "in" and state[-1] == "word":
                    state[-1] = "pattern"
                elif not quoted and plain == "esac":
                    state.pop()
                continue
            if words is not None:
                words.append((plain, word, quoted, line))
                continue
            if not at_command:
                continue
            if not quoted and plain in SHELL_KEYWORDS:
                if plain == "case":
                    state.append("word")
                elif plain in ("for", "select"):
                    skip = "op"
                elif plain == "function":
                    at_command = False
                elif plain == "esac" and state:
                    state.pop()
                continue
            if not quoted and plain == "[[":
                skip = "]]"
                continue
            if re.match(r"^[A-Za-z_]\w*(\[[^]]*\])?\+?=", word):  # an assignment before the command
                continue
            words = [(plain, word, quoted, line)]

    def _simple(self, words):
        """One simple command's words: the program it starts, and the one a
        wrapper starts in turn."""
        while words:
            plain, word, quoted, line = words[0]
            rest = words[1:]
            if plain.startswith("$"):
                # A command held in a variable is not known here, except the
                # optional `sudo` (empty for root), before the command it starts.
                if re.match(r"^\$\{?SUDO\}?$", word):
                    self.found.append(("sudo", line))
                    words = rest
                    continue
                return
            if plain in self.functions:
                return
            if plain == "eval":
                for w in rest:
                    self._scan_sub(w[0], w[3])
                return
            if plain == "command":
                if rest and rest[0][0] in ("-v", "-V"):
                    return  # a lookup, not a start
                words = rest
                continue
            if plain == "exec":
                words = rest
                continue
            if plain in SHELL_BUILTINS:
                return
            if "/" in plain and not plain.startswith("/"):
                return  # the project's own programs and scripts
            name = os.path.basename(plain)
            if not name:
                return
            self.found.append((name, line))
            if name == "cmake":
                # What the configuration it makes will run: the generator, the compiler.
                args = [w[0] for w in rest]
                for i, w in enumerate(args):
                    if w == "-G" and i + 1 < len(args) and args[i + 1] == "Ninja" or w == "-GNinja":
                        self.found.append(("ninja", line))
                    m = re.match(r"-DCMAKE_CXX_COMPILER(?::\w+)?=(\S+)$", w)
                    if m:
                        self.found.append((os.path.basename(m.group(1)), line))
            if name in ("sh", "bash", "dash"):
                for i, w in enumerate(rest[:-1]):
                    if w[0] == "-c":
                        self._scan_sub(rest[i + 1][0], rest[i + 1][3])
                return
            if name not in WRAPPERS:
                return
            options, before = WRAPPERS[name]
            i = 0
            while i < len(rest):
                w = rest[i][0]
                if w in options:
                    i += 2
                elif w.startswith("-") or (name == "env" and "=" in w):
                    i += 1
                elif before:
                    before -= 1
                    i += 1
                else:
                    break
            words = rest[i:]


def scan_shell(text, line=1):
    return ShellScanner(text).scan(line)


# ---- C++, Python, CMake ------------------------------------------------------

CPP_STRING = r'"((?:[^"\\\n]|\\.)*)"'
CPP_CALLS = [
    re.compile(r"\bShell(?:Then)?\s*\(\s*" + CPP_STRING),
    re.compile(r"\bfindExecutable\s*\(\s*(?:QStringLiteral\s*\(\s*)?" + CPP_STRING),
    re.compile(r"\bposix_spawnp?\s*\([^,;]*,\s*" + CPP_STRING),
    re.compile(r"\bexecl?[pev]*\s*\(\s*" + CPP_STRING),
    re.compile(r"\.(?:start|setProgram|startDetached)\s*\(\s*(?:QStringLiteral\s*\(\s*)?" + CPP_STRING),
]
CPP_SHELL_LINES = [
    re.compile(r"\b(?:std::)?(?:system|popen)\s*\(\s*" + CPP_STRING),
    re.compile(r'"-c"\s*,\s*' + CPP_STRING),
]
PY_STRING = r"""(?:"((?:[^"\\\n]|\\.)*)"|'((?:[^'\\\n]|\\.)*)')"""
PY_CALLS = [
    re.compile(r"\bsubprocess\.(?:run|Popen|call|check_call|check_output)\s*\(\s*\[\s*" + PY_STRING),
    re.compile(r"\bshutil\.which\s*\(\s*" + PY_STRING),
    re.compile(r"\bos\.exec\w*\s*\(\s*" + PY_STRING),
]
PY_SHELL_LINES = [re.compile(r"\bos\.(?:system|popen)\s*\(\s*" + PY_STRING)]


COMMENTED = {
    "//": re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*(?:.|\n)*?\*/'),
    "#": re.compile(r'"""(?:.|\n)*?"""|\'\'\'(?:.|\n)*?\'\'\'|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|#[^\n]*'),
}


def strip_comments(text, line_comment):
    """The text with its comments blanked (line breaks kept), strings left whole."""
    def blank(m):
        t = m.group(0)
        return "\n" * t.count("\n") if t.startswith(("//", "/*", "#")) else t
    return COMMENTED[line_comment].sub(blank, text)


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def unescape_c(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def program_name(s):
    if "/" in s and not s.startswith("/"):
        return None  # the project's own
    return os.path.basename(s) or None


def scan_cpp(text):
    code = strip_comments(text, "//")
    found = []
    for rx in CPP_CALLS:
        for m in rx.finditer(code):
            name = program_name(unescape_c(m.group(1)))
            if name:
                found.append((name, line_of(code, m.start())))
    for rx in CPP_SHELL_LINES:
        for m in rx.finditer(code):
            found += scan_shell(unescape_c(m.group(1)), line_of(code, m.start()))
    return found


def scan_python(text):
    code = strip_comments(text, "#")
    found = []
    for m in re.finditer(r"\bsys\.executable\b", code):
        found.append(("python3", line_of(code, m.start())))
    for rx in PY_CALLS:
        for m in rx.finditer(code):
            name = program_name(unescape_c(m.group(1) or m.group(2) or ""))
            if name:
                found.append((name, line_of(code, m.start())))
    for rx in PY_SHELL_LINES:
        for m in rx.finditer(code):
            found += scan_shell(unescape_c(m.group(1) or m.group(2) or ""), line_of(code, m.start()))
    return found


def scan_cmake(text, own_targets):
    code = strip_comments(text, "#")
    found = []
    for rx, name in CMAKE_IMPLIED:
        for m in rx.finditer(code):
            found.append((name, line_of(code, m.start())))
    for m in re.finditer(r"\bCOMMAND\s+([^\s)]+)", code):
        word = m.group(1).strip('"')
        line = line_of(code, m.start())
        if word in CMAKE_VARIABLES:
            found.append((CMAKE_VARIABLES[word], line))
        elif "$" in word or word in own_targets or word.startswith(("${", "$<")):
            continue
        else:
            name = program_name(word)
            if name:
                found.append((name, line))
    for m in re.finditer(r"\bfind_program\s*\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", code):
        found.append((m.group(1), line_of(code, m.start())))
    return found


def own_targets(files):
    names = set()
    for path, kind in files:
        if kind == "cmake":
            with open(path, encoding="utf-8", errors="replace") as f:
                names |= set(re.findall(r"\badd_executable\s*\(\s*([\w.+-]+)", f.read()))
    return names


def scan(root):
    """program -> [(file relative to root, line)], for every program the tree starts."""
    files = list(source_files(root))
    targets = own_targets(files)
    started = {}
    for path, kind in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if kind == "shell":
            found = scan_shell(text)
        elif kind == "cpp":
            found = scan_cpp(text)
        elif kind == "python":
            found = scan_python(text)
        else:
            found = scan_cmake(text, targets)
        for name, line in found:
            started.setdefault(name, []).append((os.path.relpath(path, root), line))
    return started


# ---- the table and the setup's lists -----------------------------------------

def read_table(path, shown=None):
    """program's name -> Row; and the table's own faults (named as shown)."""
    shown = shown or path
    rows = {}
    faults = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].split()
            if not text:
                continue
            row = None
            if len(text) == 2:
                row = Row(text[0], text[1], None, False, n)
            elif len(text) == 3 and text[2] == "=given":
                row = Row(text[0], text[1], None, True, n)
            elif len(text) == 4 and text[2] == "via":
                row = Row(text[0], text[1], text[3], False, n)
            if row is None or (row.package.startswith("=") and row.package not in ("=own", "=absent")):
                faults.append(f"{shown}:{n}: a row is 'program package', 'program package via PROGRAM', "
                              f"'program package =given', 'program =own' or 'program =absent'")
                continue
            name = os.path.basename(row.program)
            if name in rows:
                faults.append(f"{shown}:{n}: {name} has a row already")
            rows[name] = row
    return rows, faults


class Row:
    def __init__(self, program, package, via, given, line):
        self.program, self.package, self.via, self.given, self.line = program, package, via, given, line


def setup_lists(root, setup=None):
    """The packages each setup script installs: {script: set of packages}
    (setup: another file to read as scripts/setup)."""
    lists = {}
    for script in ("scripts/setup", "scripts/setup-asan"):
        path = setup if setup and script == "scripts/setup" else os.path.join(root, script)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read(), "#")
        packages = set()
        for m in re.finditer(r"\bPACKAGES=\(([^)]*)\)", text):
            packages |= set(m.group(1).split())
        lists[script] = packages
    return lists


# Without dpkg to ask, the packages a minimal Debian 12 has that the table names.
BASE_WITHOUT_DPKG = {"apt", "bash", "coreutils", "dash", "dpkg", "grep", "mawk", "sed", "util-linux", "findutils",
                     "diffutils", "tar", "gzip"}


def dpkg_fields(package, fields):
    r = subprocess.run(["dpkg-query", "-W", "-f=" + "\\t".join("${%s}" % f for f in fields) + "\\n", package],
                       capture_output=True, text=True)
    if r.returncode != 0 or not r.stdout.strip():
        return None
    return r.stdout.rstrip("\n").split("\t")


def dpkg_installed(package):
    status = dpkg_fields(package, ["db:Status-Status"])
    return status is not None and status[0] == "installed"


def is_base(package):
    """A package every Debian system has: a minimal bootstrap installs the
    Essential and the required ones."""
    f = dpkg_fields(package, ["Essential", "Priority"])
    return f is not None and (f[0] == "yes" or f[1] == "required")


def depends_closure(package):
    """The package and every package it needs, through Depends and Pre-Depends
    (any installed alternative, virtual packages through what provides them)."""
    seen, todo = set(), [package]
    provides = None
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        f = dpkg_fields(p, ["Depends", "Pre-Depends"])
        if f is None:
            if provides is None:
                provides = {}
                r = subprocess.run(["dpkg-query", "-W", "-f=${Package}\\t${Provides}\\n"],
                                   capture_output=True, text=True)
                for row in r.stdout.splitlines():
                    name, _, prov = row.partition("\t")
                    for v in prov.split(","):
                        v = v.split("(")[0].strip()
                        if v:
                            provides.setdefault(v, []).append(name)
            todo += provides.get(p, [])
            continue
        for dep in ",".join(f).split(","):
            for alt in dep.split("|"):
                alt = alt.split("(")[0].split(":")[0].strip()
                if alt:
                    todo.append(alt)
    return seen


SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

# Where the alternatives system keeps its links and what each alternative's
# providers are (update-alternatives' own --altdir and --admindir).
ALTDIR = "/etc/alternatives"
ADMINDIR = "/var/lib/dpkg/alternatives"


def alternative_of(path, altdir=ALTDIR):
    """The name of the alternative whose link path leads through (a master's or
    a slave's), None when it leads through none."""
    altdir = os.path.normpath(altdir)
    seen = set()
    while os.path.islink(path) and path not in seen:
        seen.add(path)
        path = os.path.normpath(os.path.join(os.path.dirname(path), os.readlink(path)))
        if os.path.dirname(path) == altdir:
            return os.path.basename(path)
    return None


def read_alternative(path):
    """An administrative file of the alternatives system: its master's name is
    the file's; returns {link name: [provider paths]} for the master and each
    slave. The file: the status, the master link, then pairs of slave name and
    link up to an empty line; then each provider: its path, its priority and a
    line per slave (empty where it provides none), up to an empty line."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    slaves = []
    i = 2
    while i + 1 < len(lines) and lines[i]:
        slaves.append(lines[i])
        i += 2
    i += 1
    links = {os.path.basename(path): [], **{s: [] for s in slaves}}
    while i < len(lines) and lines[i]:
        links[os.path.basename(path)].append(lines[i])
        for k, slave in enumerate(slaves):
            given = lines[i + 2 + k] if i + 2 + k < len(lines) else ""
            if given:
                links[slave].append(given)
        i += 2 + len(slaves)
    return links


def providers(name, admindir=ADMINDIR):
    """The paths that may stand at the alternative's link name, as the
    alternatives system registers them; [] for a name it does not know."""
    if not os.path.isdir(admindir):
        return []
    own = os.path.join(admindir, name)
    files = [own] if os.path.isfile(own) else []
    files += [os.path.join(admindir, f) for f in sorted(os.listdir(admindir)) if f != name]
    for path in files:
        if not os.path.isfile(path):
            continue
        try:
            links = read_alternative(path)
        except (OSError, IndexError):
            continue
        if name in links:
            return links[name]
    return []


def owners(path):
    """The packages that own path, as dpkg -S says; with /usr merged, a program
    of /usr/bin is known to dpkg by its /bin name, and the other way round."""
    names = [path]
    for a, b in (("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/")):
        if path.startswith(a):
            names.append(b + path[len(a):])
        elif path.startswith(b):
            names.append(a + path[len(b):])
    out = set()
    for name in names:
        r = subprocess.run(["dpkg", "-S", name], capture_output=True, text=True)
        if r.returncode != 0:
            continue
        for row in r.stdout.splitlines():
            if row.startswith("diversion "):
                continue
            pkgs = row.split(": ", 1)[0]
            out |= {p.strip().split(":")[0] for p in pkgs.split(",")}
    return out


def check(root, table_path, use_dpkg, setup=None, altdir=ALTDIR, admindir=ADMINDIR):
    faults = []
    started = scan(root)
    rel_table = os.path.relpath(table_path, root)
    rows, table_faults = read_table(table_path, rel_table)
    faults += table_faults
    lists = setup_lists(root, setup)
    listed = set().union(*lists.values()) if lists else set()
    asan_only = lists.get("scripts/setup-asan", set()) - lists.get("scripts/setup", set())

    for program in sorted(started):
        if program not in rows:
            where = ", ".join(f"{f}:{n}" for f, n in started[program][:3])
            faults.append(f"{program} is started ({where}) but has no row in {rel_table}: "
                          f"add it with the Debian package it comes from, and that package to scripts/setup")
    closures = {}
    for name, row in sorted(rows.items()):
        at = f"{rel_table}:{row.line}"
        if name not in started and not row.via:
            faults.append(f"{at}: nothing starts {name} (a program that another starts is "
                          f"'{row.program} {row.package} via PROGRAM')")
        if row.via and row.via not in rows:
            faults.append(f"{at}: {name} is started by {row.via}, which has no row")
        if row.package == "=own":
            continue
        # Looked up where the system's packages put programs, whatever the
        # user's PATH puts before them (a Python of one's own, say).
        found = row.program if row.program.startswith("/") else shutil.which(row.program, path=SYSTEM_PATH)
        if row.package == "=absent":
            if use_dpkg and found:
                faults.append(f"{at}: {name} is there ({found}), where the tests start it to see it missing")
            continue
        if not use_dpkg:
            continue
        if row.given or (row.package in asan_only and not dpkg_installed(row.package)):
            if not found:
                continue  # the user's own, or the sanitized build's, set up only when it is used
        if row.package not in listed and not is_base(row.package):
            faults.append(f"{at}: {name} comes from {row.package}, which scripts/setup does not install "
                          f"(add it to PACKAGES) and a minimal Debian lacks")
        if not found:
            faults.append(f"{at}: {name} is not installed (package {row.package})")
            continue
        have = owners(found) | owners(os.path.realpath(found))
        if not have:
            faults.append(f"{at}: no package owns {found} (dpkg -S)")
            continue
        if row.package not in closures:
            closures[row.package] = depends_closure(row.package)
        if have & closures[row.package]:
            continue
        # What the alternatives system chose stands for any provider it
        # registers: the row's package brings the program when it brings one.
        alternative = alternative_of(found, altdir)
        if alternative is None:
            faults.append(f"{at}: {found} comes from {', '.join(sorted(have))}, which {row.package} does not bring")
            continue
        offered = set()
        for path in providers(alternative, admindir):
            offered |= owners(path) | owners(os.path.realpath(path))
        if not offered & closures[row.package]:
            faults.append(f"{at}: {found} is the alternative {alternative}, now from {', '.join(sorted(have))}, "
                          f"and {row.package} brings none of its providers "
                          f"({', '.join(sorted(offered)) or 'none registered'})")
    if not use_dpkg:
        for name, row in sorted(rows.items()):
            if not row.package.startswith("=") and not row.given and row.package not in listed \
                    and row.package not in BASE_WITHOUT_DPKG:
                faults.append(f"{rel_table}:{row.line}: {name} comes from {row.package}, which scripts/setup "
                              f"does not install (add it to PACKAGES)")
    return faults, started


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("root")
    ap.add_argument("--table", help="the table of programs (default ROOT/tools/program_packages.txt)")
    ap.add_argument("--dpkg", action="store_true", help="hold the table to this machine's packages too")
    ap.add_argument("--list", action="store_true", help="print each program found and where")
    ap.add_argument("--setup", help="read this file's PACKAGES in place of scripts/setup's")
    ap.add_argument("--altdir", default=ALTDIR, help=f"the alternatives system's links (default {ALTDIR})")
    ap.add_argument("--admindir", default=ADMINDIR,
                    help=f"the alternatives system's providers (default {ADMINDIR})")
    args = ap.parse_args()
    table = args.table or os.path.join(args.root, "tools", "program_packages.txt")
    faults, started = check(args.root, table, args.dpkg, args.setup, args.altdir, args.admindir)
    if args.list:
        for program in sorted(started):
            print(program, " ".join(f"{f}:{n}" for f, n in started[program]))
    for fault in faults:
        print(fault)
    if not faults and not args.list:
        print(f"ok: {len(started)} programs, each from a package the setup installs")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
