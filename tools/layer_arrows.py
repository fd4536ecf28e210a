#!/usr/bin/env python3
"""Prints the include arrows between the top-level folders of src/.

    tools/layer_arrows.py [SRC]                 the figures, then every arrow
    tools/layer_arrows.py [SRC] --files A B     the files of A that include B
    tools/layer_arrows.py [SRC] --against ORDER the arrows that run against ORDER
    tools/layer_arrows.py [SRC] --against ORDER --known LIST
                                                fails on an include against ORDER that LIST
                                                does not name, and on a line of LIST that no
                                                longer holds (--write-known LIST writes it)
    tools/layer_arrows.py [SRC] --controls      places outside ui/ that name a control
    tools/layer_arrows.py [SRC] --controls-in A1,A2,...
                                                fails when a line of A1, A2 ... names a control
    tools/layer_arrows.py [SRC] --only-from B A1,A2,...
                                                fails when an area but A1, A2 ... includes B

An arrow A -> B means at least one file under src/A includes a header under
src/B. A pair that runs both ways is two areas that cannot be libraries linked
one after the other. ORDER lists the areas lowest first, separated by commas;
areas that share a place are joined by '/' (e.g.
"framework,resources,state,symbols,render,output/document,ui/scripting/batch,app").

A control is a member a window of ui/ declares with a framework control type
(`fw::TextField DataField{this, "DataField"};`). A place that names one is a
line outside ui/ that reads it as a member (`.DataField`, `->DataField`) or by
its name as text (`"DataField"`); --controls counts those lines per area.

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
    use = re.compile(r'(?:\.|->)(?:' + alt + r')\b|"(?:' + alt + r')"')
    for path in sources(src):
        area = area_of(src, path)
        if area in (None, "ui", "framework"):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if line.lstrip().startswith("//"):
                    continue
                if use.search(line):
                    yield area, path, number, line


def control_places(src):
    """Returns {area: lines} of the places outside ui/ that name a window's control."""
    places = defaultdict(int)
    for area, _, _, _ in control_lines(src):
        places[area] += 1
    return places


def both_ways(arrows):
    return sorted((a, b) for (a, b) in arrows if a < b and (b, a) in arrows)


def rank_of(order):
    rank = {}
    for i, group in enumerate(order.split(",")):
        for area in group.split("/"):
            if area:
                rank[area.strip()] = i
    return rank


KNOWN_HEADER = """# The includes that still run against the layers ({order}),
# one 'file -> header' a line, paths under src/. The list only shrinks: a new
# include against the order fails Sources.NoNewIncludeAgainstTheLayers, and so
# does a line here that no longer holds once the code has moved. Rewrite it with
#   tools/layer_arrows.py --against ORDER --write-known tools/includes_against_layers.txt
"""


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("src", nargs="?", default=os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src"))
    ap.add_argument("--files", nargs=2, metavar=("A", "B"),
                    help="the files of area A that include a header of area B")
    ap.add_argument("--against", metavar="ORDER",
                    help="list only the arrows that run from a lower area to a higher one")
    ap.add_argument("--known", metavar="LIST",
                    help="with --against: the includes against the order still allowed, one "
                         "'file -> header' a line; fail on any other, and on a line that no longer holds")
    ap.add_argument("--write-known", metavar="LIST",
                    help="with --against: write the includes against the order into LIST")
    ap.add_argument("--only-from", nargs=2, metavar=("B", "AREAS"),
                    help="fail when an area not in AREAS (comma-separated) includes a header of B")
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

    if args.only_from:
        b, allowed = args.only_from[0], set(args.only_from[1].split(","))
        wrong = sorted(a for (a, t) in arrows if t == b and a not in allowed)
        for a in wrong:
            for f, incs in sorted(arrows[(a, b)].items()):
                print(f"{f}: {', '.join(sorted(set(incs)))}")
        return 1 if wrong else 0

    if args.against:
        rank = rank_of(args.against)
        unknown = sorted({x for pair in arrows for x in pair if x not in rank})
        if unknown:
            print(f"areas not in the order: {', '.join(unknown)}", file=sys.stderr)
            return 2
        wrong = sorted(p for p in arrows if rank[p[0]] <= rank[p[1]])
        if args.known or args.write_known:
            found = sorted({f"{f} -> {inc}" for pair in wrong
                            for f, incs in arrows[pair].items() for inc in incs})
            if args.write_known:
                with open(args.write_known, "w", encoding="utf-8") as out:
                    out.write(KNOWN_HEADER.format(order=args.against))
                    out.writelines(line + "\n" for line in found)
                print(f"{len(found)} includes against the order written to {args.write_known}")
                return 0
            with open(args.known, encoding="utf-8") as f:
                known = {l.strip() for l in f if l.strip() and not l.startswith("#")}
            new = [l for l in found if l not in known]
            gone = sorted(known - set(found))
            for line in new:
                print(f"against the layers: {line}")
            for line in gone:
                print(f"no longer so, take it out of {os.path.basename(args.known)}: {line}")
            print(f"{len(found)} includes against the order, {len(new)} new, {len(gone)} gone")
            return 1 if new or gone else 0
        for a, b in wrong:
            print(f"{a} -> {b}: {len(arrows[(a, b)])} files")
        return 1 if wrong else 0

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
