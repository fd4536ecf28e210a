#!/usr/bin/env python3
"""Counts the mutable namespace-scope variables of the program's sources.

    tools/count_module_variables.py [SRC] [--by-file]

A module property is a namespace-scope variable that is not const: `inline T
name = ...;` in a header, or a plain definition at namespace scope in a source.
The count is how much of the program's state still lives outside a record; it
goes down as values move into the design record and the settings record.
Several names declared in one statement (`inline double a = 0, b = 0;`) count
one each. Members of a class or struct, locals, `const`, `constexpr`,
`extern` declarations, functions and references (an alias of a record's field
holds no value of its own) do not count.

The finder is shared: namespace_scope_variables() yields every variable a
source defines at namespace scope, const ones and references too, with its
namespace; tools/layer_arrows.py finds the variables' homes with it.
"""
import os
import re
import sys

SKIP_WORDS = ("const ", "constexpr ", "extern ", "using ", "typedef ", "template", "return ",
              "static_assert", "friend ", "namespace ", "#", "enum ", "struct ", "class ", "union ")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"^[ \t]*#[^\n]*(\\\n[^\n]*)*", "", text, flags=re.M)   # preprocessor lines
    # String and character literals: their braces and semicolons are not code.
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    return text


def statements_at_namespace_scope(text):
    """Yields each statement that stands directly in a namespace (or the file)."""
    for _, stmt in scoped_statements(text):
        yield stmt


def scoped_statements(text):
    """Yields (namespaces, statement) for each statement that stands directly in a
    namespace (or the file); namespaces is the tuple of the enclosing namespaces'
    names, outermost first ("" for an unnamed one)."""
    # A stack of what each open brace belongs to: 'ns' for a namespace, else 'other'.
    stack = []
    names = []   # the namespace names of the 'ns' entries, each a tuple
    stmt = ""
    i = 0
    while i < len(text):
        c = text[i]
        if c == "{":
            head = stmt.strip()
            ns = re.match(r"^(?:inline\s+)?namespace\b\s*([\w:\s]*)$", head)
            kind = "ns" if ns or head.startswith('extern ""') else "other"
            if kind == "other" and all(k == "ns" for k in stack):
                # An initializer in braces belongs to the statement; anything else
                # (a function, a class) ends it.
                if re.search(r"(=\s*$|\w\s*$|\]\s*$|>\s*$)", head) and not re.search(r"\)\s*(const|noexcept|override)?\s*$", head) \
                        and not re.match(r"^(struct|class|union|enum)\b", head) and "(" not in head.split("=")[0]:
                    depth = 1
                    j = i + 1
                    while j < len(text) and depth:
                        depth += {"{": 1, "}": -1}.get(text[j], 0)
                        j += 1
                    stmt += text[i:j]
                    i = j
                    continue
            stack.append(kind)
            if kind == "ns":
                names.append(tuple(n.strip() for n in ns.group(1).split("::")) if ns else ())
            stmt = ""
        elif c == "}":
            if stack:
                if stack.pop() == "ns":
                    names.pop()
            stmt = ""
        elif c == ";":
            if all(k == "ns" for k in stack):
                yield tuple(n for part in names for n in part), stmt.strip()
            stmt = ""
        else:
            stmt += c
        i += 1


QUALIFIERS = ("static ", "inline ", "thread_local ", "const ", "constexpr ", "constinit ")


def declared_names(stmt, every=False):
    """The names a namespace-scope statement defines as variables. By default only
    the mutable ones that hold a value of their own (the module properties); with
    every, each variable it defines: const, constexpr and references too."""
    s = " ".join(stmt.split())
    if every:
        while s.startswith(QUALIFIERS):
            s = s.split(" ", 1)[1] if " " in s else ""
    if not s or s.startswith(SKIP_WORDS):
        return []
    if s.startswith("static "):
        s = s[len("static "):]
    if s.startswith("inline "):
        s = s[len("inline "):]
    if s.startswith(("const ", "constexpr ", "extern ", "static const", "thread_local const")):
        return []
    if s.startswith("static "):
        s = s[len("static "):]
    # A function declaration or definition: parentheses before any '='.
    head = s.split("=")[0]
    if "(" in head and not re.search(r"\w+\s*\{", head):
        # `T name(args)` is a function unless it is a direct initialisation of a
        # known object, which the sources do not use at namespace scope.
        return []
    if not every and "&" in head.split()[0:2] and re.search(r"&\s*\w+\s*$", head.strip()):
        return []
    # Split the declarators at top-level commas.
    parts, depth, cur = [], 0, ""
    for ch in s:
        if ch in "<({[":
            depth += 1
        elif ch in ">)}]":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    names = []
    for k, p in enumerate(parts):
        decl = p.split("=")[0]
        decl = re.sub(r"\{.*$", "", decl).strip()
        decl = re.sub(r"\[.*$", "", decl).strip()
        m = re.search(r"([A-Za-z_]\w*)\s*$", decl)
        if not m:
            continue
        if not every and re.search(r"&\s*[A-Za-z_]\w*\s*$", decl):
            continue   # a reference: an alias, no value of its own
        names.append(m.group(1))
    return names


def namespace_scope_variables(text, every=True):
    """Yields (namespaces, name) for each variable a source defines at namespace
    scope; text is the source with its comments stripped (strip_comments). With
    every (the default), const and constexpr variables and references count too;
    extern declarations never do, they define nothing."""
    for namespaces, stmt in scoped_statements(text):
        for name in declared_names(stmt, every):
            yield namespaces, name


def count(src, by_file=False):
    total = 0
    rows = []
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, f)
            if os.sep + "qt" + os.sep in path:
                continue   # the widget views: the platform's, not the program's state
            text = strip_comments(open(path, encoding="utf-8", errors="replace").read())
            n = sum(len(declared_names(s)) for s in statements_at_namespace_scope(text))
            if n:
                rows.append((n, os.path.relpath(path, src)))
                total += n
    if by_file:
        for n, p in sorted(rows, reverse=True):
            print("%5d  %s" % (n, p))
    print(total)
    return total


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src = args[0] if args else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src")
    count(src, "--by-file" in sys.argv)
