#!/usr/bin/env python3
"""Prints the include arrows between the top-level folders of src/, and checks them
and the uses of namespace-scope variables against the order of the layers.

    tools/layer_arrows.py [SRC]                 the figures, then every arrow
    tools/layer_arrows.py [SRC] --files A B     the files of A that include B
    tools/layer_arrows.py [SRC] --against [ORDER]
                                                the folder pairs that run against ORDER
    tools/layer_arrows.py [SRC] --against [ORDER] --known LIST
                                                fails on an upward pair that LIST does not
                                                name, and on a line of LIST that no longer
                                                holds (--write-known LIST writes it anew)
    tools/layer_arrows.py [SRC] --controls      places outside ui/ that name a control
    tools/layer_arrows.py [SRC] --controls-in A1,A2,...
                                                fails when a line of A1, A2 ... names a control
    tools/layer_arrows.py [SRC] --only-from B A1,A2,...
                                                fails when an area but A1, A2 ... includes B
    tools/layer_arrows.py [SRC] --reads-none-of LIST A1,A2,...
                                                fails when a file of A1, A2 ... includes a
                                                header LIST names, or uses a variable defined
                                                in one or named there (with "every variable":
                                                any variable LIST does not allow)

An arrow A -> B means at least one file under src/A includes a header under
src/B. A pair that runs both ways is two areas that cannot be libraries linked
one after the other.

ORDER lists the areas lowest first: a file (tools/layer_order.txt when ORDER is
left out; one place a line, '#' starts a comment) or the places separated by
commas. Areas that share a place are joined by '/'; an arrow between two of
them counts as against the order too. An upward pair is a file of an area and
what it reaches in an area at the same place or above it:
  - an include:   'render/A.cpp -> app/APP.h'
  - a variable:   'render/A.cpp uses GraphicsModule::theOSpict of app/GraphicsModule.h'
A variable is any variable defined at namespace scope, mutable or not, a
reference too (count_module_variables.py finds them), and its home is the area
of the file that defines it. A file uses it when it names it qualified
(`GraphicsModule::theOSpict`) or unqualified inside a `namespace GraphicsModule {`
block or after a `using namespace GraphicsModule;` of the same block.

A control is a member a window of ui/ declares with a framework control type
(`fw::TextField DataField{this, "DataField"};`). A place that names one is a
line outside ui/ that reads it as a member (`.DataField`, `->DataField`) or by
its name as text (`"DataField"`); --controls counts those lines per area.

LIST is a file (or the items separated by commas): '#' starts a comment; an
item ending in ".h" is a header under src/, neither to be included nor any of
its variables used; "header variables" only its variables; an item ending in
"::" a namespace none of whose names the code may name, nor open it; any
other item a variable by its qualified name (`HRCModule::theUseOutlines`). A
file's uses of its own area's variables count here too.

The item "every variable" guards every other namespace-scope variable too,
the areas' own among them: a file of the areas may use a constant (const or
constexpr, not a reference; a pointer only to a text) and a variable an item
"allow NAME" names, nothing else. A reference, and a pointer set to a
variable's place, reads what it stands for: reading one is refused, and the
variable it stands for is what an allowance names. A variable a file keeps to
itself (in an unnamed namespace, or at the file's own scope) is refused where
it is defined ("render/A.cpp keeps x") unless "allow FILE NAME" names it. The
list is checked as well: an allowance of what it guards, of a reference, or
of a variable no file of the areas reads is a fault. Variables inside
functions (a routine's static) are not namespace-scope and are not seen.

An include is resolved the way the compiler does here: beside the including
file first, then from src/. Includes of system or Qt headers resolve to nothing
and are not counted.
"""
import argparse
import os
import re
import signal
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import count_module_variables as variables  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = (".cpp", ".h", ".hpp", ".inc")


def area_of(src, path):
    rel = os.path.relpath(path, src)
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def scan(src):
    """src is an absolute path. Returns {(from_area, to_area): {file_rel: [included_rel, ...]}}."""
    arrows = defaultdict(lambda: defaultdict(list))
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, name)
            here = area_of(src, path)
            if here is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                target = None
                for base in (root, src):
                    cand = os.path.normpath(os.path.join(base, inc))
                    if os.path.isfile(cand):
                        target = cand
                        break
                if target is None or not os.path.abspath(target).startswith(src + os.sep):
                    continue
                there = area_of(src, target)
                if there is None or there == here:
                    continue
                arrows[(here, there)][os.path.relpath(path, src)].append(
                    os.path.relpath(target, src))
    return arrows


CONTROL = re.compile(r'^\s*fw::[A-Za-z0-9_]+\s+([A-Za-z_][A-Za-z0-9_]*)\s*\{\s*this\s*,\s*"([^"]+)"', re.M)


def sources(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(root, name)


def control_lines(src):
    """Yields (area, path, line number, line) of the places outside ui/ that name a window's control."""
    names = set()
    for path in sources(os.path.join(src, "ui")):
        with open(path, encoding="utf-8", errors="replace") as f:
            for member, name in CONTROL.findall(f.read()):
                names.add(member)
                names.add(name)
    if not names:
        return
    alt = "|".join(sorted(map(re.escape, names), key=len, reverse=True))
    member = re.compile(r'(?:\.|->)(?:' + alt + r')\b')
    quoted = re.compile(r'"(?:' + alt + r')"')
    # A text that only holds a control's name among other words (the Undo
    # item's "Undo App.XtraQZField") reads no control: a member is looked for
    # outside the string literals, a name as text only as a whole literal.
    literal = re.compile(r'"(?:[^"\\]|\\.)*"')
    for path in sources(src):
        area = area_of(src, path)
        if area in (None, "ui", "framework"):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if line.lstrip().startswith("//"):
                    continue
                if quoted.search(line) or member.search(literal.sub('""', line)):
                    yield area, path, number, line


def control_places(src):
    """Returns {area: lines} of the places outside ui/ that name a window's control."""
    places = defaultdict(int)
    for area, _, _, _ in control_lines(src):
        places[area] += 1
    return places


def both_ways(arrows):
    return sorted((a, b) for (a, b) in arrows if a < b and (b, a) in arrows)


def read_order(order):
    """ORDER as a list of places, each a list of areas: a file's lines or a
    comma-separated text."""
    if os.path.isfile(order):
        with open(order, encoding="utf-8") as f:
            places = [l.split("#")[0].strip() for l in f]
    else:
        places = order.split(",")
    return [[a.strip() for a in p.split("/") if a.strip()] for p in places if p.strip()]


def rank_of(places):
    return {area: i for i, place in enumerate(places) for area in place}


# Words before a leading '::' (`return ::Top::x`) that are no qualifier.
KEYWORDS = {"return", "case", "else", "do", "throw", "new", "delete", "sizeof", "typename",
            "template", "const", "static", "inline", "constexpr", "auto", "co_return", "co_yield"}
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|[{};.]")


def homes_of_variables(src):
    """{(innermost namespace, name): [(full namespaces, defining file rel), ...]} of
    every variable defined at namespace scope in a named namespace."""
    homes = defaultdict(list)
    for path in sources(src):
        if area_of(src, path) is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = variables.strip_comments(f.read())
        for namespaces, name in variables.namespace_scope_variables(text):
            if not namespaces or "" in namespaces:
                continue   # file-local: nobody else can name it
            homes[(namespaces[-1], name)].append((namespaces, os.path.relpath(path, src)))
    return homes


def variable_uses(src, homes, other_areas=True):
    """Yields (file rel, qualified name, defining file rel) for each variable of
    homes that a file of another area (any area: other_areas False) names (once
    per file and variable)."""
    for path in sources(src):
        here = area_of(src, path)
        if here is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            tokens = TOKEN.findall(variables.strip_comments(f.read()))
        rel = os.path.relpath(path, src)
        seen = set()

        def found(namespaces, name, defined):
            key = ("::".join(namespaces + (name,)), defined)
            if key not in seen and (not other_areas or area_of(src, os.path.join(src, defined)) != here):
                seen.add(key)
                yield rel, key[0], defined

        # Each open brace: the namespace it opens (its full name, or None for any
        # other brace) and the namespaces a using-directive inside it adds.
        frames = [(None, [])]
        pending = None     # the names of a namespace head before its brace
        n = len(tokens)

        def chain_from(j):
            chain = []
            while j < n and tokens[j] not in ("{", ";", "}", "="):
                if tokens[j] != "::":
                    chain.append(tokens[j])
                j += 1
            return chain, (tokens[j] if j < n else "")

        for i, tok in enumerate(tokens):
            if tok == "namespace":
                chain, end = chain_from(i + 1)
                if i > 0 and tokens[i - 1] == "using":
                    if chain:
                        frames[-1][1].append(tuple(chain))
                elif end == "{":
                    pending = tuple(chain)
                continue
            if tok == "{":
                if pending is not None:
                    outer = next((f[0] for f in reversed(frames) if f[0] is not None), ())
                    frames.append((outer + pending, []))
                    pending = None
                else:
                    frames.append((None, []))
                continue
            if tok == "}":
                if len(frames) > 1:
                    frames.pop()
                continue
            if tok == ";":
                pending = None
                continue
            if not (tok[0].isalpha() or tok[0] == "_"):
                continue
            if i + 1 < n and tokens[i + 1] == "::":
                continue   # a qualifier, not the name itself
            prev = tokens[i - 1] if i > 0 else ""
            if prev in (".", "->"):
                continue   # a member
            if prev == "::":
                chain, j = [], i - 1
                while j >= 1 and tokens[j] == "::" and (tokens[j - 1][0].isalpha() or tokens[j - 1][0] == "_") \
                        and tokens[j - 1] not in KEYWORDS:
                    chain.insert(0, tokens[j - 1])
                    j -= 2
                for namespaces, defined in homes.get((chain[-1], tok), ()) if chain else ():
                    if namespaces[-len(chain):] == tuple(chain):
                        yield from found(namespaces, tok, defined)
                continue
            # Unqualified: looked up in the namespaces open here (A::B opens A::B and
            # A) and in the ones a using-directive brought in.
            opened, used = set(), set()
            for ns, directives in frames:
                if ns:
                    opened.update(ns[:k] for k in range(1, len(ns) + 1))
                used.update(directives)
            for namespaces, defined in [h for key in opened | used for h in homes.get((key[-1], tok), ())]:
                if namespaces in opened or any(namespaces[-len(u):] == u for u in used):
                    yield from found(namespaces, tok, defined)


def upward_pairs(src, arrows, rank):
    """The lines of the pairs against the order: includes, then variable uses."""
    def against(a, b):
        return a in rank and b in rank and rank[a] <= rank[b]
    includes = sorted({f"{f} -> {inc}" for (a, b), files in arrows.items() if against(a, b)
                       for f, incs in files.items() for inc in incs})
    uses = sorted({f"{f} uses {name} of {defined}"
                   for f, name, defined in variable_uses(src, homes_of_variables(src))
                   if against(area_of(src, os.path.join(src, f)), area_of(src, os.path.join(src, defined)))})
    return includes, uses


def read_items(given):
    """The items of a LIST: a file's lines, or the text's comma-separated parts."""
    if os.path.isfile(given):
        with open(given, encoding="utf-8") as f:
            lines = [l.split("#", 1)[0].strip() for l in f]
    else:
        lines = [p.strip() for p in given.split(",")]
    return [l for l in lines if l]


# What a namespace-scope variable is, as far as reading it goes: a constant
# holds no state (const or constexpr, but not a reference, and a pointer only
# when it points to a text), a reference (or a pointer set to a variable's
# place) reads what it stands for, and anything else is a variable.
CONSTANT, REFERENCE, VARIABLE = "constant", "reference", "variable"
LEADING = re.compile(r"^(?:(?:static|inline|thread_local|constinit|extern)\s+)*")


def kind_of_definition(stmt, name):
    s = " ".join(stmt.split())
    m = re.search(r"(?<![\w:])" + re.escape(name) + r"\s*(?:=|\{|\[|,|$)", s)
    if not m:
        return VARIABLE
    before, after = s[:m.start()], s[m.start() + len(name):].strip()
    # The name's own declarator: what follows the last comma of a list
    # (`int a = 0, &b = a;`) outside brackets.
    depth, cut = 0, 0
    for i, ch in enumerate(before):
        depth += ch in "<({[" and 1 or (ch in ">)}]" and -1 or 0)
        if ch == "," and depth == 0:
            cut = i + 1
    own = before[cut:] if cut else before
    if re.search(r"&\s*$", own):
        return REFERENCE
    leading = LEADING.sub("", s)
    if "*" in own:
        # A pointer set to a variable's place stands for it as a reference
        # does; one set to a text (`const char* kLoc = "..."`) is a constant.
        value = after.split(",")[0].lstrip("=").strip()
        if value.startswith("&"):
            return REFERENCE
        text = re.fullmatch(r"(?:\"\"\s*)+", value)
        return CONSTANT if text and re.match(r"(?:constexpr\s+)?const\b", leading) else VARIABLE
    if re.match(r"(?:const|constexpr)\b", leading) or re.search(r"\bconst\s*$", own):
        return CONSTANT
    return VARIABLE


def definitions(src, folder=None):
    """Yields (file rel, namespaces, name, kind) of every variable defined at
    namespace scope in the files of src (of folder only, when given); the
    namespaces hold "" for an unnamed one, and are empty at the file's own scope."""
    for path in sources(folder or src):
        if area_of(src, path) is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = variables.strip_comments(f.read())
        for namespaces, stmt in variables.scoped_statements(text):
            for name in variables.declared_names(stmt, every=True):
                yield os.path.relpath(path, src), namespaces, name, kind_of_definition(stmt, name)


def forbidden_reads(src, arrows, items, areas):
    """The lines of the files of areas that include a header of items, or use a
    variable defined in one of those headers or named among items; with the
    item 'every variable', also those that use any other namespace-scope
    variable but a constant or one an 'allow' item names, or keep a variable of
    their own in a file (an unnamed namespace's, or one at the file's scope);
    and the faults of the list itself."""
    every = "every variable" in items
    allowed = {i.split(None, 1)[1].strip() for i in items if i.startswith("allow ")}
    items = [i for i in items if i != "every variable" and not i.startswith("allow ")]
    included = {i for i in items if i.endswith(".h")}
    headers = included | {i.split()[0] for i in items if i.endswith(" variables")}
    spaces = [i[:-2] for i in items if i.endswith("::")]
    names = {i for i in items if not i.endswith((".h", " variables", "::"))}
    lines = set()
    if spaces:
        named = re.compile(r"\b(?:namespace\s+)?(?:" + "|".join(map(re.escape, spaces)) + r")\b\s*(::|\{|;)")
        for path in sources(src):
            if area_of(src, path) not in areas:
                continue
            with open(path, encoding="utf-8", errors="replace") as fh:
                code = variables.strip_comments(fh.read())
            rel = os.path.relpath(path, src)
            for m in named.finditer(code):
                if m.group(1) == "::" or m.group(0).startswith("namespace"):
                    line = code.count("\n", 0, m.start()) + 1
                    lines.add(f"{rel}:{line} names {m.group(0).rstrip('{; ')}")
    for (a, _), files in arrows.items():
        if a not in areas:
            continue
        for f, incs in files.items():
            lines.update(f"{f} -> {inc}" for inc in incs if inc in included)
    # The header a variable is declared in: its home may be the source defining it.
    declared = defaultdict(set)
    for h in headers:
        path = os.path.join(src, h)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = variables.strip_comments(fh.read())
        for namespaces, name in variables.namespace_scope_variables(text):
            if namespaces and "" not in namespaces:
                declared["::".join(namespaces + (name,))].add(h)

    def guarded(name, defined):
        return defined in headers or name in names or name in declared

    kinds = {}
    if every:
        for rel, namespaces, name, kind in definitions(src):
            if namespaces and "" not in namespaces:
                kinds[("::".join(namespaces + (name,)), rel)] = kind
            elif area_of(src, os.path.join(src, rel)) in areas:
                own = f"{rel} {name}"
                if kind != CONSTANT and own not in allowed:
                    lines.add(f"{rel} keeps {name}")
                allowed.discard(own)
    read = set()
    for f, name, defined in variable_uses(src, homes_of_variables(src), other_areas=False):
        if area_of(src, os.path.join(src, f)) not in areas or f == defined:
            continue   # another area's file, or the variable's own definition
        if guarded(name, defined):
            lines.add(f"{f} uses {name} of {defined}")
        elif every and kinds.get((name, defined)) == REFERENCE:
            lines.add(f"{f} uses {name} of {defined}, a reference: it reads what it stands for")
        elif every and kinds.get((name, defined)) != CONSTANT:
            read.add(name)
            if name not in allowed:
                lines.add(f"{f} uses {name} of {defined}")
    # The list's own faults: what it guards is never allowed, a reference is
    # allowed as what it stands for, and an allowance nothing reads goes.
    for name in sorted(allowed):
        homes = [rel for (n, rel) in kinds if n == name]
        if any(guarded(name, rel) for rel in homes) or guarded(name, "") or \
                any(name.startswith(space + "::") for space in spaces):
            lines.add(f"allow {name}: the list guards it")
        elif any(kinds[(name, rel)] == REFERENCE for rel in homes):
            lines.add(f"allow {name}: a reference, allow what it stands for")
        elif name not in read:
            lines.add(f"allow {name}: no file of {', '.join(sorted(areas))} reads it")
    return sorted(lines)


ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layer_order.txt")

KNOWN_HEADER = """# The upward pairs still allowed against the layers, one a line, paths under src/.
# The order (tools/layer_order.txt), lowest first:
#   {order}
# A line is one of
#   'file -> header'                   an include of a header at the file's place or above
#   'file uses NS::name of file'       a use of a namespace-scope variable defined there
# The list only shrinks: a new upward pair fails Sources.NothingRunsAgainstTheLayers,
# and so does a line here that no longer holds once the code has moved. Rewrite it with
#   tools/layer_arrows.py --against --write-known tools/against_layers.txt
"""


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("src", nargs="?", default=os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src"))
    ap.add_argument("--files", nargs=2, metavar=("A", "B"),
                    help="the files of area A that include a header of area B")
    ap.add_argument("--against", metavar="ORDER", nargs="?", const=ORDER_FILE,
                    help="list the folder pairs that run from an area to one at its place or above "
                         "(ORDER: a file of places, lowest first, or 'a,b,c'; tools/layer_order.txt "
                         "when left out)")
    ap.add_argument("--known", metavar="LIST",
                    help="with --against: the upward pairs still allowed, one a line; fail on any "
                         "other, and on a line that no longer holds")
    ap.add_argument("--write-known", metavar="LIST",
                    help="with --against: write the upward pairs into LIST")
    ap.add_argument("--only-from", nargs=2, metavar=("B", "AREAS"),
                    help="fail when an area not in AREAS (comma-separated) includes a header of B")
    ap.add_argument("--reads-none-of", nargs=2, metavar=("LIST", "AREAS"),
                    help="fail when a file of AREAS (comma-separated) includes a header of LIST or uses "
                         "a variable of one of them or named in LIST")
    ap.add_argument("--controls", action="store_true",
                    help="count the lines outside ui/ that name a window's control")
    ap.add_argument("--controls-in", metavar="AREAS",
                    help="fail when a line of one of AREAS (comma-separated) names a window's control")
    args = ap.parse_args(argv)
    src = os.path.abspath(args.src)
    if not os.path.isdir(src):
        print(f"layer_arrows: no folder {src}", file=sys.stderr)
        return 2
    if args.controls_in:
        wanted = set(args.controls_in.split(","))
        found = [(p, n, l) for a, p, n, l in control_lines(src) if a in wanted]
        for path, number, line in found:
            print(f"{os.path.relpath(path, src)}:{number}: {line.strip()}")
        return 1 if found else 0
    if args.controls:
        places = control_places(src)
        for area in sorted(places):
            print(f"  {area}: {places[area]}")
        print(f"controls named outside ui/: {sum(places.values())}")
        return 0
    arrows = scan(src)

    if args.files:
        a, b = args.files
        for f, incs in sorted(arrows.get((a, b), {}).items()):
            print(f"{f}: {', '.join(sorted(set(incs)))}")
        return 0

    if args.reads_none_of:
        items, areas = read_items(args.reads_none_of[0]), set(args.reads_none_of[1].split(","))
        found = forbidden_reads(src, arrows, items, areas)
        for line in found:
            print(line)
        return 1 if found else 0

    if args.only_from:
        b, allowed = args.only_from[0], set(args.only_from[1].split(","))
        wrong = sorted(a for (a, t) in arrows if t == b and a not in allowed)
        for a in wrong:
            for f, incs in sorted(arrows[(a, b)].items()):
                print(f"{f}: {', '.join(sorted(set(incs)))}")
        return 1 if wrong else 0

    if args.against:
        places = read_order(args.against)
        rank = rank_of(places)
        present = sorted({area_of(src, p) for p in sources(src)} - {None})
        unknown = [a for a in present if a not in rank]
        if unknown:
            print(f"areas not in the order: {', '.join(unknown)}", file=sys.stderr)
            return 2
        includes, uses = upward_pairs(src, arrows, rank)
        found = includes + uses
        if args.write_known:
            with open(args.write_known, "w", encoding="utf-8") as out:
                out.write(KNOWN_HEADER.format(order=", ".join("/".join(p) for p in places)))
                out.writelines(line + "\n" for line in found)
            print(f"{len(found)} upward pairs ({len(includes)} includes, {len(uses)} variable uses) "
                  f"written to {args.write_known}")
            return 0
        if args.known:
            with open(args.known, encoding="utf-8") as f:
                known = {l.strip() for l in f if l.strip() and not l.startswith("#")}
            new = [l for l in found if l not in known]
            gone = sorted(known - set(found))
            for line in new:
                print(f"against the layers: {line}")
            for line in gone:
                print(f"no longer so, take it out of {os.path.basename(args.known)}: {line}")
            print(f"{len(found)} upward pairs ({len(includes)} includes, {len(uses)} variable uses), "
                  f"{len(new)} new, {len(gone)} gone")
            return 1 if new or gone else 0
        # The folder pairs: how many files of A include a header of B, how many use a variable of B.
        by_pair = defaultdict(lambda: (set(), set()))
        for line in includes:
            f, inc = line.split(" -> ")
            by_pair[(f.split("/")[0], inc.split("/")[0])][0].add(f)
        for line in uses:
            f, rest = line.split(" uses ")
            by_pair[(f.split("/")[0], rest.split(" of ")[1].split("/")[0])][1].add(f)
        for (a, b), (inc_files, use_files) in sorted(by_pair.items()):
            print(f"{a} -> {b}: {len(inc_files)} files include, {len(use_files)} use its variables")
        print(f"{len(by_pair)} folder pairs, {len(found)} upward pairs "
              f"({len(includes)} includes, {len(uses)} variable uses)")
        return 1 if found else 0

    areas = sorted({x for pair in arrows for x in pair})
    pairs = both_ways(arrows)
    print(f"areas: {len(areas)}")
    print(f"arrows: {len(arrows)}")
    print(f"both ways: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b} ({len(arrows[(a, b)])} / {len(arrows[(b, a)])} files)")
    print("arrows (files):")
    for a, b in sorted(arrows):
        print(f"  {a} -> {b} ({len(arrows[(a, b)])})")
    return 0


if __name__ == "__main__":
    # Piped into head and the like, stop quietly when the reader has had enough.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main(sys.argv[1:]))
