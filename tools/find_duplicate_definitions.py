#!/usr/bin/env python3
"""Lists the namespace-scope definitions of the program's sources by name and
reports every name defined in more than one place.

Every property and routine has one home: it is declared in its module's header
and defined once, in that module's sources. A second definition of the same name
(an inline variable repeated in two headers, a routine written twice) compiles
and links silently when the two never meet in one file, and the program then
depends on which one the linker keeps. This script finds them, and also the weak
definitions that would let a stand-in hide the real routine.

    find_duplicate_definitions.py [--list] SRC_DIR

Exit status 0 when every name has one definition, 1 otherwise.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
WEAK = re.compile(r"__attribute__\s*\(\(\s*weak|\[\[\s*gnu::weak|#\s*pragma\s+weak")


def strip_code(text):
    """Comments, string and character literals and preprocessor lines blanked;
    line breaks are kept so positions still give line numbers."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
            continue
        if c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""' + "\n" * text.count("\n", i, end))
                i = end
                continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        at_line_start = c == "\n" or (at_line_start and c in " \t")
        i += 1
    return "".join(out)


IDENT = r"[A-Za-z_]\w*"
QUALIFIED = rf"(?:::)?{IDENT}(?:\s*::\s*~?{IDENT})*"
OPERATOR = r"operator\s*(?:\(\)|\[\]|[^\s(]+|\s\w[\w\s:*&<>]*)"


def squash(s):
    return re.sub(r"\s+", " ", s).strip()


def strip_templates(s):
    """Leading template heads go; nested angle brackets are counted."""
    while True:
        m = re.match(r"\s*template\s*<", s)
        if not m:
            return s
        depth, i = 1, m.end()
        while i < len(s) and depth:
            depth += {"<": 1, ">": -1}.get(s[i], 0)
            i += 1
        s = s[i:]


def split_top(s, sep=","):
    parts, depth, cur = [], 0, []
    for ch in s:
        if ch in "(<[{":
            depth += 1
        elif ch in ")>]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def parameter_types(params):
    """The parameter list without names and default values, so overloads keep
    apart and two spellings of one signature meet."""
    types = []
    for p in split_top(params):
        p = split_top(p, "=")[0].strip()
        if not p or p == "void":
            continue
        p = re.sub(r"\[[^\]]*\]$", "[]", p)
        m = re.match(rf"^(.*[\w*&>\]\s])\s*\b({IDENT})(\s*\[\])?$", p)
        if m and re.search(r"\w", m.group(1)) and m.group(2) not in ("const", "int", "long", "char", "double",
                                                                         "float", "bool", "short", "unsigned"):
            p = m.group(1) + (m.group(3) or "")
        types.append(squash(p).replace(" *", "*").replace(" &", "&"))
    return ",".join(types)


def function_signature(statement):
    """(name, parameter types) of a function head, or None."""
    s = strip_templates(statement)
    depth, start = 0, None
    # The parameter list is the first top-level parenthesis after the name.
    for i, ch in enumerate(s):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth = max(0, depth - 1)
        elif ch == "(" and depth == 0:
            start = i
            break
    if start is None:
        return None
    head = s[:start].rstrip()
    m = re.search(rf"({QUALIFIED}\s*::\s*{OPERATOR}|{OPERATOR}|{QUALIFIED})$", head)
    if not m:
        return None
    name = re.sub(r"\s+", "", m.group(1)) if "operator" not in m.group(1) else squash(m.group(1))
    before = head[: m.start()].strip()
    if not before and "::" not in name:
        return None   # a call or a macro, not a definition
    if name.split("::")[-1] in ("if", "for", "while", "switch", "return", "sizeof", "decltype", "static_assert",
                                "alignas", "noexcept"):
        return None
    depth, end = 0, None
    for i in range(start, len(s)):
        depth += {"(": 1, ")": -1}.get(s[i], 0)
        if depth == 0:
            end = i
            break
    if end is None:
        return None
    return name, parameter_types(s[start + 1: end])


SKIP_STATEMENT = re.compile(r"^\s*(using|typedef|extern|friend|static_assert|namespace\s+\w+\s*=|class\s+\w+\s*$|"
                            r"struct\s+\w+\s*$|enum\b[^{=]*$|template\s*<.*>\s*(class|struct)\s+\w+\s*$|"
                            r"public:|private:|protected:)")


def variable_name(statement):
    """The name a namespace-scope variable definition defines, or None."""
    s = squash(strip_templates(statement))
    if not s or SKIP_STATEMENT.match(s):
        return None
    s = split_top(s, "=")[0].strip()
    # T name{...} / T name(args) / T name[n]
    s = re.sub(r"\{.*\}$", "", s).strip()
    s = re.sub(r"(\[[^\]]*\])+$", "", s).strip()
    if "(" in s:
        return None   # a function declaration (or a variable made with parentheses: not used here)
    names = [squash(part) for part in split_top(s)]
    m = re.search(rf"({QUALIFIED})$", names[0])
    if not m or not names[0][: m.start()].strip():
        return None
    return re.sub(r"\s+", "", m.group(1))


class Definition:
    def __init__(self, name, kind, path, line, internal):
        self.name, self.kind, self.path, self.line, self.internal = name, kind, path, line, internal


def scan(path, text):
    """The namespace-scope definitions of one source file."""
    code = strip_code(text)
    found = []
    scopes = []          # ("ns", name) or ("block", None)
    statement = []
    statement_start = 0
    i = 0

    def at_namespace_scope():
        return all(kind == "ns" for kind, _ in scopes)

    def qualified(name):
        parts = [n for kind, n in scopes if kind == "ns" and n]
        return "::".join(parts + [name.lstrip(":")])

    def anonymous():
        return any(kind == "ns" and n == "" for kind, n in scopes)

    def line_of(pos):
        return code.count("\n", 0, pos) + 1

    while i < len(code):
        ch = code[i]
        if not at_namespace_scope():
            if ch == "{":
                scopes.append(("block", None))
            elif ch == "}":
                scopes.pop()
                if at_namespace_scope():
                    statement, statement_start = [], i + 1
            i += 1
            continue
        if ch == "{":
            text_before = "".join(statement)
            head = squash(text_before)
            m = re.match(rf"^(?:inline\s+)?namespace\s*({IDENT}(?:\s*::\s*{IDENT})*)?\s*$", head)
            if m:
                for part in (m.group(1) or "").replace(" ", "").split("::"):
                    scopes.append(("ns", part))
                statement, statement_start = [], i + 1
                i += 1
                continue
            if re.match(r'^extern\s*""\s*$', head):
                scopes.append(("ns", None))
                statement, statement_start = [], i + 1
                i += 1
                continue
            internal = bool(re.match(r"^(static|constexpr)\b", strip_templates(head).strip())) or anonymous()
            pos = statement_start + len(text_before) - len(text_before.lstrip())
            if re.search(r"\b(class|struct|union|enum)\b", head) and not re.search(r"\)\s*(const)?\s*$", head) \
                    and "=" not in head and "(" not in head:
                m2 = re.search(rf"\b(?:class|struct|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?({QUALIFIED})"
                               r"(?:\s+final)?\s*(?::[^{]*)?$", head)
                if m2:
                    found.append(Definition(qualified(re.sub(r"\s+", "", m2.group(1))), "type", path,
                                            line_of(pos), anonymous()))
                scopes.append(("block", None))
                i += 1
                continue
            sig = function_signature(head) if "(" in head and not re.search(r"=\s*[^=]*$", head.split("(")[0]) \
                else None
            if sig:
                name, params = sig
                found.append(Definition(qualified(name) + "(" + params + ")", "routine", path, line_of(pos),
                                        internal))
            else:
                var = variable_name(head)
                if var:
                    found.append(Definition(qualified(var), "property", path, line_of(pos), internal))
            scopes.append(("block", None))
            i += 1
            continue
        if ch == "}":
            if scopes:
                scopes.pop()
            statement, statement_start = [], i + 1
            i += 1
            continue
        if ch == ";":
            head = "".join(statement)
            var = variable_name(head)
            stripped = strip_templates(squash(head))
            if var and not re.match(r"^(extern)\b", stripped):
                internal = anonymous() or (bool(re.match(r"^(static|constexpr|const)\b", stripped))
                                           and not re.match(r"^inline\b", stripped))
                pos = statement_start + len(head) - len(head.lstrip())
                found.append(Definition(qualified(var), "property", path, line_of(pos), internal))
            statement, statement_start = [], i + 1
            i += 1
            continue
        if ch == "(":
            # Parentheses (parameter lists, initialisers) are taken whole so the
            # braces of a lambda default argument do not open a scope.
            depth, j = 0, i
            while j < len(code):
                depth += {"(": 1, ")": -1}.get(code[j], 0)
                if depth == 0:
                    break
                j += 1
            statement.append(code[i: j + 1])
            i = j + 1
            continue
        if ch == "=" and i + 1 < len(code) and code[i + 1] != "=" and (i == 0 or code[i - 1] not in "=!<>"):
            # An initialiser runs to its semicolon, braces and all.
            depth, j = 0, i
            while j < len(code):
                if code[j] in "({[":
                    depth += 1
                elif code[j] in ")}]":
                    depth -= 1
                elif code[j] == ";" and depth == 0:
                    break
                j += 1
            statement.append(code[i:j])
            i = j
            continue
        statement.append(ch)
        i += 1
    return found


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, f)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("src", help="the program's source folder")
    parser.add_argument("--list", action="store_true", help="list every definition found")
    args = parser.parse_args(argv)

    problems = []
    by_name = {}
    for path in sources(args.src):
        rel = os.path.relpath(path, args.src)
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for n, line in enumerate(text.split("\n"), 1):
            if WEAK.search(line):
                problems.append(f"{rel}:{n}: weak definition: {line.strip()}")
        if "Neighbours" in os.path.basename(path):
            problems.append(f"{rel}: a file of stand-ins for other modules; each module has its own header")
        for d in scan(rel, text):
            key = (d.name, d.kind, rel if d.internal and not rel.endswith((".h", ".hpp")) else "")
            by_name.setdefault(key, []).append(d)

    if args.list:
        for (name, kind, _), defs in sorted(by_name.items()):
            for d in defs:
                print(f"{kind:9} {name}  {d.path}:{d.line}")

    for (name, kind, _), defs in sorted(by_name.items()):
        places = sorted({(d.path, d.line) for d in defs})
        if len(places) > 1:
            where = ", ".join(f"{p}:{l}" for p, l in places)
            problems.append(f"{kind} {name} is defined {len(places)} times: {where}")

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
