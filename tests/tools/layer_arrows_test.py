#!/usr/bin/env python3
"""The layer check on a small source tree: which includes and variable uses run
against the order, what the allowance list lets pass, and that the order
CONTRIBUTING.md draws is the one the check reads."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "tools", "layer_arrows.py")

# low < mid/peer (one place) < top
ORDER = "low,mid/peer,top"

TREE = {
    "low/Low.h": "namespace Low {\ninline int base = 0;\n}\n",
    "mid/Mid.h": "namespace Mid {\ninline int shared = 0;\n}\n",
    "top/Top.h": (
        "#pragma once\n#include \"low/Low.h\"\n"
        "namespace Top {\n"
        "inline int theValue = 0;\n"
        "inline const int kLimit = 3;\n"
        "inline int& theAlias = Low::base;\n"
        "extern int theCount;\n"
        "struct Box { int theValue = 0; };\n"
        "}\n"),
    "top/Top.cpp": "#include \"top/Top.h\"\nnamespace Top {\nint theCount = 0;\nnamespace {\nint hidden = 1;\n}\n}\n",
    # upward: an include, a qualified use, an unqualified use inside the namespace,
    # one after a using-directive, and a declaration of a variable defined above
    "low/UpInclude.cpp": "#include \"top/Top.h\"\n",
    "low/Qualified.cpp": "int f() { return ::Top::theValue + 1; }\n",
    "low/Unqualified.cpp": "namespace Top {\nint twice() {\n    return kLimit * 2;\n}\n}  // namespace Top\n",
    "low/Directive.cpp": "int g() {\n    using namespace Top;\n    return theAlias;\n}\n",
    "low/Declares.h": "namespace Top {\nextern int theCount;\n}\n",
    # not a use: a member, another namespace's name, comments and texts, a name
    # outside the namespace it lives in, a directive of a block already closed
    "low/NotAUse.cpp": (
        "#include <vector>\n"
        "namespace Other {\nint theValue = 2;\nint h() { return theValue; }\n}\n"
        "struct S { int kLimit; };\n"
        "int k(S s, S* p) { return s.kLimit + p->kLimit; }\n"
        "// Top::theValue and Top::theCount\n"
        "const char* text = \"Top::theValue\";\n"
        "int hidden = 0;\n"
        "void m() { { using namespace Top; } }\n"
        "int n() { return theCount + hidden; }\n"),
    # downward and within an area: allowed
    "top/Down.cpp": "#include \"low/Low.h\"\nint d() { return Low::base; }\n",
    "top/Same.cpp": "#include \"top/Top.h\"\nint e() { return Top::theValue; }\n",
    # sideways, between two areas of one place: against the order
    "peer/Peer.cpp": "#include \"mid/Mid.h\"\nint p() { return Mid::shared; }\n",
}

EXPECTED = [
    "low/UpInclude.cpp -> top/Top.h",
    "peer/Peer.cpp -> mid/Mid.h",
    "low/Declares.h uses Top::theCount of top/Top.cpp",
    "low/Directive.cpp uses Top::theAlias of top/Top.h",
    "low/Qualified.cpp uses Top::theValue of top/Top.h",
    "low/Unqualified.cpp uses Top::kLimit of top/Top.h",
    "peer/Peer.cpp uses Mid::shared of mid/Mid.h",
]


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)


def run(*args):
    r = subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        write(self.src, TREE)
        self.known = os.path.join(self.tmp.name, "known.txt")

    def tearDown(self):
        self.tmp.cleanup()

    def written(self):
        code, out = run(self.src, "--against", ORDER, "--write-known", self.known)
        self.assertEqual(code, 0, out)
        self.assertIn("7 upward pairs (2 includes, 5 variable uses)", out)
        with open(self.known) as fh:
            return [l.rstrip("\n") for l in fh if l.strip() and not l.startswith("#")]

    def test_finds_the_upward_pairs_and_nothing_else(self):
        self.assertEqual(self.written(), EXPECTED)

    def test_the_folder_pairs(self):
        code, out = run(self.src, "--against", ORDER)
        self.assertEqual(code, 1, out)
        self.assertIn("low -> top: 1 files include, 4 use its variables", out)
        self.assertIn("peer -> mid: 1 files include, 1 use its variables", out)
        self.assertIn("2 folder pairs, 7 upward pairs", out)
        self.assertNotIn("top -> low", out)

    def test_the_order_from_a_file(self):
        order = os.path.join(self.tmp.name, "order.txt")
        with open(order, "w") as fh:
            fh.write("# lowest first\nlow\nmid/peer  # one place\ntop\n")
        code, out = run(self.src, "--against", order)
        self.assertIn("2 folder pairs, 7 upward pairs", out)
        # Each on its own place, the arrow from peer down to mid is allowed.
        with open(order, "w") as fh:
            fh.write("low\nmid\npeer\ntop\n")
        code, out = run(self.src, "--against", order)
        self.assertIn("1 folder pairs, 5 upward pairs (1 includes, 4 variable uses)", out)

    def test_the_allowance_list(self):
        lines = self.written()
        code, out = run(self.src, "--against", ORDER, "--known", self.known)
        self.assertEqual(code, 0, out)
        self.assertIn("7 upward pairs (2 includes, 5 variable uses), 0 new, 0 gone", out)

        # A pair the list does not name fails, and so does a line that no longer holds.
        with open(self.known, "w") as fh:
            fh.write("\n".join(l for l in lines if "Qualified" not in l) + "\n")
            fh.write("low/Gone.cpp uses Top::theValue of top/Top.h\n")
        code, out = run(self.src, "--against", ORDER, "--known", self.known)
        self.assertEqual(code, 1, out)
        self.assertIn("against the layers: low/Qualified.cpp uses Top::theValue of top/Top.h", out)
        self.assertIn("no longer so, take it out of known.txt: low/Gone.cpp uses Top::theValue of top/Top.h", out)
        self.assertIn("1 new, 1 gone", out)

    def test_an_area_that_reads_none_of_a_list(self):
        # A header's variables alone, and a variable of the area's own by name.
        code, out = run(self.src, "--reads-none-of", "low/Low.h variables,Top::theValue", "top")
        self.assertEqual(code, 1, out)
        self.assertEqual(out.splitlines(), [
            "top/Down.cpp uses Low::base of low/Low.h",
            "top/Same.cpp uses Top::theValue of top/Top.h",
            "top/Top.h uses Low::base of low/Low.h",
        ])
        # A header itself: its includes too.
        code, out = run(self.src, "--reads-none-of", "low/Low.h", "top")
        self.assertIn("top/Down.cpp -> low/Low.h", out.splitlines())
        self.assertIn("top/Top.h -> low/Low.h", out.splitlines())
        # A namespace: a qualified name of it, a block of it, a using-directive;
        # not its name in a comment or a text.
        code, out = run(self.src, "--reads-none-of", "Top::", "low")
        self.assertEqual(code, 1, out)
        self.assertEqual(out.splitlines(), [
            "low/Declares.h:1 names namespace Top",
            "low/Directive.cpp:2 names namespace Top",
            "low/NotAUse.cpp:11 names namespace Top",
            "low/Qualified.cpp:1 names Top::",
            "low/Unqualified.cpp:1 names namespace Top",
        ])
        # Nothing of the list read: the check passes.
        code, out = run(self.src, "--reads-none-of", "mid/Mid.h,Low::unknown", "top")
        self.assertEqual((code, out), (0, ""))

    def test_no_upward_pair_passes_with_an_empty_list(self):
        for name in [n for n in TREE if n.startswith(("low/", "peer/")) and n not in ("low/Low.h",)]:
            os.remove(os.path.join(self.src, name))
        with open(self.known, "w") as fh:
            fh.write("# nothing left\n")
        code, out = run(self.src, "--against", ORDER, "--known", self.known)
        self.assertEqual(code, 0, out)
        self.assertIn("0 upward pairs (0 includes, 0 variable uses), 0 new, 0 gone", out)

    def test_an_area_missing_from_the_order(self):
        code, out = run(self.src, "--against", "low,top")
        self.assertEqual(code, 2, out)
        self.assertIn("areas not in the order: mid, peer", out)


# A drawing area and the session below it, for --reads-none-of with 'every
# variable': what it may read beside what it is handed.
DRAWING = {
    "state/Session.h": "namespace state {\nstruct Session { int tables = 0; };\ninline Session theSession;\n}\n",
    "state/Alias.h": (
        "#include \"state/Session.h\"\n"
        "namespace Old {\ninline int& theTables = state::theSession.tables;\n"
        "inline state::Session* const theRecord = &state::theSession;\n}\n"),
    "state/Tables.h": (
        "namespace Tables {\ninline int theLoaded = 0;\ninline int theOther = 0;\n"
        "inline const int kRows = 3;\nconstexpr const char* kName = \"rows\";\n}\n"),
    "draw/Step.cpp": (
        "#include \"state/Tables.h\"\n"
        "namespace Draw {\nnamespace {\nconst char* kLoc = \"Step\";\nconst int kMost = 2;\nint queued = 0;\n}\n"
        "int step() { return Tables::theLoaded + Tables::kRows + kMost + queued + (kLoc != Tables::kName); }\n}\n"),
}
DRAWING_LIST = "state::theSession\nevery variable\nallow Tables::theLoaded\nallow draw/Step.cpp queued\n"


class TheDrawingsReads(unittest.TestCase):
    """--reads-none-of with 'every variable': any namespace-scope variable the
    area reads, but a constant or one allowed by name, the session's above all."""

    def run_on(self, changes, listed=DRAWING_LIST):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "src")
            write(src, {**DRAWING, **changes})
            with open(os.path.join(tmp, "list.txt"), "w") as fh:
                fh.write(listed)
            return run(src, "--reads-none-of", os.path.join(tmp, "list.txt"), "draw")

    def test_what_it_refuses(self):
        planted = "#include \"state/Session.h\"\n#include \"state/Alias.h\"\n#include \"state/Tables.h\"\n"
        cases = [
            ("the area as it is", {}, DRAWING_LIST, []),
            ("a read of the session planted in a step",
             {"draw/Planted.cpp": planted + "int p() { return state::theSession.tables; }\n"}, DRAWING_LIST,
             ["draw/Planted.cpp uses state::theSession of state/Session.h"]),
            ("a reference made below and read in the area",
             {"draw/Planted.cpp": planted + "int p() { return Old::theTables; }\n"}, DRAWING_LIST,
             ["draw/Planted.cpp uses Old::theTables of state/Alias.h, a reference: it reads what it stands for"]),
            ("a pointer to the session made below",
             {"draw/Planted.cpp": planted + "int p() { return Old::theRecord->tables; }\n"}, DRAWING_LIST,
             ["draw/Planted.cpp uses Old::theRecord of state/Alias.h, a reference: it reads what it stands for"]),
            ("a variable the list does not allow",
             {"draw/Planted.cpp": planted + "int p() { return Tables::theOther; }\n"}, DRAWING_LIST,
             ["draw/Planted.cpp uses Tables::theOther of state/Tables.h"]),
            ("a variable the area keeps in a file of its own",
             {"draw/Planted.cpp": "namespace {\nint lastDrawn = 0;\n}\nint p() { return lastDrawn; }\n"},
             DRAWING_LIST, ["draw/Planted.cpp keeps lastDrawn"]),
            ("a guarded record allowed", {}, DRAWING_LIST + "allow state::theSession\n",
             ["allow state::theSession: the list guards it"]),
            ("a reference allowed", {}, DRAWING_LIST + "allow Old::theTables\n",
             ["allow Old::theTables: a reference, allow what it stands for"]),
            ("an allowance nothing reads", {}, DRAWING_LIST + "allow Tables::theOther\n",
             ["allow Tables::theOther: no file of draw reads it"]),
        ]
        for name, changes, listed, expected in cases:
            with self.subTest(name):
                code, out = self.run_on(changes, listed)
                self.assertEqual((code, out.splitlines()), (1 if expected else 0, expected))

    def test_a_read_of_the_session_planted_in_a_step_of_render(self):
        # The project's own list on the project's tree, with one read of the
        # session's records planted in a step of the drawing.
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "src")
            shutil.copytree(os.path.join(ROOT, "src"), src)
            listed = os.path.join(ROOT, "tools", "drawing_reads.txt")
            self.assertEqual(run(src, "--reads-none-of", listed, "render"), (0, ""))
            with open(os.path.join(src, "render", "makers", "LinearMakers.cpp"), "a") as fh:
                fh.write("\n#include \"state/Session.h\"\n"
                         "namespace BarPatternModule {\nbool plantedRead() { return state::theSession.tables.HRCDataVar.empty(); }\n}\n")
            code, out = run(src, "--reads-none-of", listed, "render")
            self.assertEqual(code, 1, out)
            self.assertIn("render/makers/LinearMakers.cpp uses state::theSession of state/Session.h", out.splitlines())


class TheOrderIsOnePlace(unittest.TestCase):
    def test_contributing_draws_the_order_the_check_reads(self):
        with open(os.path.join(ROOT, "tools", "layer_order.txt")) as fh:
            order = [l.split("#")[0].strip() for l in fh if l.split("#")[0].strip()]
        with open(os.path.join(ROOT, "CONTRIBUTING.md")) as fh:
            text = fh.read()
        layers = text[text.index("## Layers"):]
        drawn = re.search(r"```\n(.*?)\n```", layers, re.S).group(1)
        self.assertEqual([a.strip() for a in drawn.split("←")], order)


if __name__ == "__main__":
    unittest.main()
