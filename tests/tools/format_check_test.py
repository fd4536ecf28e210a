#!/usr/bin/env python3
"""The format check on a small repository: a change that keeps the style
passes, a fault in the lines a change touches fails, and a guard kept in the
code's own shape passes while a fault inside its body does not; the check of
every file (--all) judges the same way, and its fix (--fix-all) leaves a tree
that passes it."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "scripts", "format-check")

BEFORE = """namespace ui {
class Box {
public:
    int size() const { return 1; }
};

int untouched( int a ) { return a; }
}  // namespace ui
"""

# (what the change adds, whether the check passes)
CASES = {
    "plain code in the style": ("int twice(int a) { return a * 2; }\n", True),
    "a fault in a changed line": ("int twice(int a) { return a*2; }\n", False),
    "a guard whose lambda is not the last argument": (
        "bool item(const char* name) {\n"
        "    return fw::guard<bool>(\"CodeWindow\", name, [&] {\n"
        "        first();\n"
        "        return second();\n"
        "    }, false);\n"
        "}\n", True),
    "a guard of one statement kept on its own line": (
        "bool key(int k) {\n"
        "    return fw::guard<bool>(\"Window2.BWAField\", \"KeyDown\", [&] {\n"
        "        return filter(k);\n"
        "    }, false);\n"
        "}\n", True),
    "a guard whose lambda names its return type": (
        "int64_t width(int f) {\n"
        "    return fw::guard(\"BarPatternModule\", \"myWidthCalc\", [&]() -> int64_t {\n"
        "        if (f == 0) return 0;\n"
        "        return layout(f);\n"
        "    }, int64_t{0});\n"
        "}\n", True),
    "a guard on one line with its fallback after the lambda": (
        "bool key(int k) {\n"
        "    return fw::guard(name(), \"KeyDown\", [&] { return pressed(k); }, false);\n"
        "}\n", True),
    "a guard called inside namespace fw": (
        "bool press(int x) {\n"
        "    return guard(name(), \"MouseDown\", [&] {\n"
        "        first(x);\n"
        "        return second(x);\n"
        "    }, false);\n"
        "}\n", True),
    "a line of a guard's body indented apart from the others": (
        "int64_t width(int f) {\n"
        "    return fw::guard(\"BarPatternModule\", \"myWidthCalc\", [&]() -> int64_t {\n"
        "        if (f == 0) return 0;\n"
        "          return layout(f);\n"
        "    }, int64_t{0});\n"
        "}\n", False),
    "a fault inside a guard's body": (
        "bool item(const char* name) {\n"
        "    return fw::guard<bool>(\"CodeWindow\", name, [&] {\n"
        "        int x=1;\n"
        "        return second(x);\n"
        "    }, false);\n"
        "}\n", False),
}


@unittest.skipUnless(shutil.which("git-clang-format") or shutil.which("clang-format"), "needs clang-format")
class FormatCheck(unittest.TestCase):
    def run_case(self, added):
        with tempfile.TemporaryDirectory() as repo:
            git = lambda *a: subprocess.run(["git", "-C", repo, *a], check=True, capture_output=True)
            git("init", "-q", "-b", "main")
            git("config", "user.email", "t@example.invalid")
            git("config", "user.name", "t")
            shutil.copy(os.path.join(ROOT, ".clang-format"), repo)
            os.makedirs(os.path.join(repo, "src", "ui"))
            path = os.path.join(repo, "src", "ui", "Box.cpp")
            with open(path, "w") as f:
                f.write(BEFORE)
            git("add", "-A")
            git("commit", "-qm", "before")
            git("checkout", "-qb", "change")
            with open(path, "w") as f:
                f.write(BEFORE.replace("}  // namespace ui", added + "}  // namespace ui"))
            git("commit", "-qam", "change")
            return subprocess.run([TOOL], cwd=repo, capture_output=True, text=True)

    def test_cases(self):
        for name, (added, passes) in CASES.items():
            with self.subTest(name):
                run = self.run_case(added)
                self.assertEqual(run.returncode, 0 if passes else 1, run.stdout + run.stderr)

    def test_whole_tree(self):
        """--all judges every tracked file whole, as the changed lines are judged;
        --fix-all formats a file so that --all passes, keeps a guard in the
        code's shape as it was while it fixes a fault elsewhere in the file,
        and leaves an untracked file alone."""
        tidy = "int far( int a );\n" + BEFORE.replace("untouched( int a )", "untouched(int a)")
        stray = "int stray( int a );\n"
        for name, (added, passes) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as repo:
                subprocess.run(["git", "-C", repo, "init", "-q", "-b", "main"], check=True, capture_output=True)
                shutil.copy(os.path.join(ROOT, ".clang-format"), repo)
                os.makedirs(os.path.join(repo, "src", "ui"))
                path = os.path.join(repo, "src", "ui", "Box.cpp")
                text = tidy.replace("}  // namespace ui", added + "}  // namespace ui")
                with open(path, "w") as f:
                    f.write(text)
                subprocess.run(["git", "-C", repo, "add", "-A"], check=True, capture_output=True)
                with open(os.path.join(repo, "src", "ui", "Stray.h"), "w") as f:
                    f.write(stray)
                tool = lambda mode: subprocess.run([TOOL, mode], cwd=os.path.join(repo, "src"),
                                                   capture_output=True, text=True)
                run = tool("--all")
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                self.assertIn("int far( int a );", run.stdout)
                # The far fault, and the added code where it is one.
                self.assertEqual(run.stdout.count("--- src/ui/Box.cpp"), 1 if passes else 2, run.stdout)
                self.assertEqual(tool("--fix-all").returncode, 0)
                run = tool("--all")
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                with open(path) as f:
                    fixed = f.read()
                if passes:
                    self.assertEqual(fixed, text.replace("far( int a )", "far(int a)"))
                with open(os.path.join(repo, "src", "ui", "Stray.h")) as f:
                    self.assertEqual(f.read(), stray)

if __name__ == "__main__":
    unittest.main()
