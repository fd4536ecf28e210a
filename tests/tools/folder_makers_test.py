#!/usr/bin/env python3
"""The check of the folder makers on small source trees: a folder made
anywhere but in the one walk is reported, the walk and look-alikes pass."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "folder_makers.py")

WALK = (
    "namespace fw {\nnamespace {\n"
    "int makeFolderIn(int dir, const std::string& name, mode_t mode) { return ::mkdirat(dir, name.c_str(), mode); }\n"
    "}\n"
    "bool FolderItem::CreateAsFolder(std::string* why) const { return makeFolderIn(3, \"x\", 0777) == 0; }\n"
    "}\n"
)


def run(files):
    with tempfile.TemporaryDirectory() as root:
        files = {"framework/files.cpp": WALK, **files}
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as fh:
                fh.write(text)
        r = subprocess.run(
            [sys.executable, CHECK, root, "--walk", "framework/files.cpp:makeFolderIn"], capture_output=True, text=True
        )
        return r.returncode, r.stdout


class FolderMakers(unittest.TestCase):
    def test_reports(self):
        cases = {
            "create_directories": ("state/S.cpp", "void f(const Item& t) {\n  fs::create_directories(t.Path(), ec);\n}\n"),
            "create_directory": ("a/A.cpp", "void f() { std::filesystem::create_directory(p); }\n"),
            "mkdir": ("a/A.cpp", "void f() { ::mkdir(p.c_str(), 0700); }\n"),
            "mkdirat beside the walk": ("framework/other.cpp", "void g() { mkdirat(fd, \"n\", 0700); }\n"),
            "mkdtemp": ("a/A.cpp", "void f() { mkdtemp(buf); }\n"),
            "QDir": ("ui/W.cpp", "void f() { QDir().mkpath(folder); QDir d; d.mkdir(\"x\"); }\n"),
            "QTemporaryDir": ("ui/W.cpp", "void f() { QTemporaryDir scratch; }\n"),
            "the program mkdir": ("app/A.cpp", "void f() { fw::Shell(\"mkdir\", {\"-p\", p}); }\n"),
            "a second routine in the walk's file": (
                "framework/files.cpp",
                WALK + "void later() { std::filesystem::create_directories(p); }\n",
            ),
        }
        for label, (name, text) in cases.items():
            with self.subTest(label):
                code, out = run({name: text})
                self.assertEqual(code, 1, out)
                self.assertIn(name + ":", out)

    def test_a_walk_that_is_gone_fails(self):
        code, out = run({"framework/files.cpp": "namespace fw {}\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("no definition of makeFolderIn", out)

    def test_lets_pass(self):
        cases = {
            "the walk and its callers": {},
            "comments, texts and look-alikes": {
                "a/A.cpp": "// never fs::create_directories here; mkdir(2) follows links\n"
                "/* mkdtemp */ void f() {\n  fs::create_directory_symlink(a, b);\n"
                "  msg(\"Could not make the folder\");\n  makeFolderIn(1, \"y\", 0700);\n}\n",
            },
        }
        for label, files in cases.items():
            with self.subTest(label):
                code, out = run(files)
                self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
