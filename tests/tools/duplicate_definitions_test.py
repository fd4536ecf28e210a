#!/usr/bin/env python3
"""The duplicate-definition finder on small source trees: what it must report
and what it must let pass."""

import os
import subprocess
import sys
import tempfile
import unittest

FINDER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "find_duplicate_definitions.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as fh:
                fh.write(text)
        r = subprocess.run([sys.executable, FINDER, root], capture_output=True, text=True)
        return r.returncode, r.stdout


class Finder(unittest.TestCase):
    def test_reports(self):
        cases = {
            "a property in two headers": {
                "a/One.h": "namespace G {\ninline int theAddonState = 0;\n}\n",
                "b/Two.h": "namespace G {\ninline int theAddonState = 1;\n}\n",
            },
            "a routine defined in two sources": {
                "a/One.cpp": "namespace M {\nint myWidthTwo(int f, int s) { return 0; }\n}\n",
                "b/Two.cpp": "namespace M {\nint myWidthTwo(int family, int) {\n    return family;\n}\n}\n",
            },
            "a weak stand-in": {
                "a/One.cpp": "namespace M {\nint f(int) __attribute__((weak));\n}\n",
            },
            "a file of neighbours' stand-ins": {
                "a/ModNeighbours.h": "namespace M {\n}\n",
            },
            "a type defined twice": {
                "a/One.h": "namespace M {\nstruct Link {\n    int a = 0;\n};\n}\n",
                "b/Two.h": "namespace M {\nstruct Link { bool b; };\n}\n",
            },
        }
        for label, files in cases.items():
            with self.subTest(label):
                code, out = run(files)
                self.assertEqual(code, 1, out)

    def test_lets_pass(self):
        cases = {
            "overloads and declarations": {
                "a/M.h": "namespace M {\nvoid calc();\nvoid calc(const In& in);\nextern int x;\n}\n",
                "a/M.cpp": "namespace M {\nint x = 0;\nvoid calc() {}\nvoid calc(const In& in) { (void)in; }\n}\n",
            },
            "file-local helpers of the same name": {
                "a/One.cpp": "namespace M {\nnamespace {\nint helper() { return 1; }\n}\n"
                             "static const int k = 1;\n}\n",
                "b/Two.cpp": "namespace M {\nnamespace {\nint helper() { return 2; }\n}\n"
                             "static const int k = 2;\n}\n",
            },
            "names in comments and strings": {
                "a/One.h": "namespace M {\n// inline int y = 0;\ninline const char* t = \"inline int y = 0;\";\n}\n",
                "b/Two.h": "namespace M {\n/* inline int y = 0; */\ninline int y = 0;\n}\n",
            },
            "same name in two namespaces": {
                "a/One.h": "namespace A {\ninline int v = 0;\n}\n",
                "b/Two.h": "namespace B {\ninline int v = 0;\n}\n",
            },
            "members and locals": {
                "a/One.cpp": "namespace M {\nstruct S { int v = 0; void f(); };\nvoid S::f() { int v = 1; (void)v; }\n}\n",
                "b/Two.cpp": "namespace M {\nvoid g() { int v = 2; auto l = [] { int v = 3; return v; }; (void)l; }\n}\n",
            },
        }
        for label, files in cases.items():
            with self.subTest(label):
                code, out = run(files)
                self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
