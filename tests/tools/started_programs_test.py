#!/usr/bin/env python3
"""The check that every program the tree starts comes from a package the setup
installs (tools/started_programs.py): what its scan finds in shell, C++,
Python and CMake text, and what it refuses on a small tree of its own; on the
project's own tree, that dropping any package a row needs from the setup's
list fails it."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import started_programs as sp  # noqa: E402

TOOL = os.path.join(ROOT, "tools", "started_programs.py")

# (shell text, the programs it starts)
SHELL_CASES = [
    ("a | b && c; d &", {"a", "b", "c", "d"}),
    ('x=$(od -An /dev/urandom | tr -d " ")', {"od", "tr"}),
    ('echo "load: $(cut -d" " -f1 /proc/loadavg)"', {"cut"}),
    ("echo `hostname`", {"hostname"}),
    ("timeout -s KILL 60 gs -q x", {"timeout", "gs"}),
    ("env A=1 B=2 python3 -c 1", {"env", "python3"}),
    ('xvfb-run -a -s "-screen 0 800x600x24" taskset -c 1 convert a b', {"xvfb-run", "taskset", "convert"}),
    ("$SUDO apt-get install -y x", {"sudo", "apt-get"}),
    ("exec lintian x.deb", {"lintian"}),
    ("command -v foo >/dev/null || bar", {"bar"}),
    ("sh -c 'sleep 1; zip x'", {"sh", "sleep", "zip"}),
    ('eval "pgrep -P 1 gs"', {"pgrep"}),
    ("build/bin/vrx --send quit; scripts/setup; /usr/bin/file x", {"file"}),
    ('"$vrx" --send quit; $cmd x', set()),
    ("cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=clang++", {"cmake", "ninja", "clang++"}),
    ("f() { rsync a b; }\nf x", {"rsync"}),
    ('case "$1" in\n  all) seconds=1 ;;\n  one|two) strace x ;;\n  *) echo no ;;\nesac', {"strace"}),
    ("for p in gdb valgrind; do ldd $p; done", {"ldd"}),
    ("PACKAGES=(\n  build-essential git\n)\nneed+=(clang)\nlist=(\"$(nproc)\")", {"nproc"}),
    ("cat <<'END'\nrm -rf /\nEND\nwc -l x", {"cat", "wc"}),
    ("# git in a comment\nls # and make after one", {"ls"}),
    ("while [ -e x ]; do sleep 0.1; done; if ! diff a b; then patch x; fi", {"sleep", "diff", "patch"}),
    ("n=$((n + 1)); (( n > 2 )) && du -s .", {"du"}),
    ("[[ -n $x && -z $y ]] || stat x", {"stat"}),
    ("cmd=build/x; printf '%s' \"$(readlink -f \"$cmd\")\" > \"$out/$(basename x)\"", {"readlink", "basename"}),
]

# (C++ text, the programs it starts)
CPP_CASES = [
    ('fw::Shell("gs", {"-q"});', {"gs"}),
    ('fw::ShellThen("xdg-open", {path}, done);', {"xdg-open"}),
    ('const QString gs = QStandardPaths::findExecutable("gs");', {"gs"}),
    ('posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv, envp);', {"xvfb-run"}),
    ('::execvp("zenity", argv);', {"zenity"}),
    ('p.start(QStringLiteral("lpr"), args);', {"lpr"}),
    ('if (std::system("command -v xvfb-run >/dev/null || true") != 0) {}', set()),
    ('fw::Shell("/bin/sh", {"-c", "echo out; sleep 10"});', {"sh", "sleep"}),
    ('// fw::Shell("gs") in a comment\n/* posix_spawnp(&p, "xdotool") */ int x;', set()),
    ('timer.start(10); p.start(program, {"x"}); p.start(VRX_PROGRAM, {});', set()),
]

# (Python text, the programs it starts)
PYTHON_CASES = [
    ('subprocess.run(["git", "-C", repo, "init"], check=True)', {"git"}),
    ("subprocess.Popen(['gs', '-q'])", {"gs"}),
    ("subprocess.run([sys.executable, TOOL])", {"python3"}),
    ('@unittest.skipUnless(shutil.which("clang-format"), "needs it")', {"clang-format"}),
    ('os.system("pdftotext a b")', {"pdftotext"}),
    ('subprocess.run([self.vrx, "--send"])  # not subprocess.run(["make"])', set()),
]

# (CMake text, the programs it starts)
CMAKE_CASES = [
    ("project(X LANGUAGES CXX)", {"c++"}),
    ("add_custom_command(OUTPUT x COMMAND ${CMAKE_COMMAND} -E copy a b)", {"cmake"}),
    ("add_test(NAME T COMMAND Python3::Interpreter t.py)", {"python3"}),
    ("add_executable(make_x x.cpp)\nadd_custom_command(OUTPUT y COMMAND make_x y)", set()),
    ("add_test(NAME T COMMAND sh t.sh ${CMAKE_COMMAND})", {"sh"}),
    ("find_program(VRX_MIME update-mime-database)", {"update-mime-database"}),
    ("add_test(NAME T COMMAND ${check})\n# COMMAND rsync in a comment", set()),
    ("find_package(PkgConfig REQUIRED)\nadd_link_options(-fuse-ld=gold)", {"pkg-config", "ld.gold"}),
]


class Scan(unittest.TestCase):
    def test_each_kind_of_text(self):
        own = {"make_x"}
        for kind, cases, scan in (("shell", SHELL_CASES, sp.scan_shell), ("cpp", CPP_CASES, sp.scan_cpp),
                                  ("python", PYTHON_CASES, sp.scan_python),
                                  ("cmake", CMAKE_CASES, lambda t: sp.scan_cmake(t, own))):
            for text, expected in cases:
                with self.subTest(kind=kind, text=text):
                    self.assertEqual({name for name, _ in scan(text)}, expected)

    def test_the_line_of_each_start(self):
        found = sp.scan_shell("a\n\nb \\\n  --x\nx=\"$(\n  c)\"\nd")
        self.assertEqual(sorted(found), [("a", 1), ("b", 3), ("c", 6), ("d", 7)])


SETUP = """#!/usr/bin/env bash
PACKAGES=(
  ghostscript git
  xvfb
)
"""
TABLE = """# program package
gs          ghostscript
git         git
xvfb-run    xvfb
xauth       xvfb   via xvfb-run
sed         sed
"""
FILES = {
    "scripts/setup": SETUP,
    "scripts/check": "#!/bin/sh\nxvfb-run -a sed -n 1p x | git hash-object --stdin\n",
    "src/export.cpp": 'void pdf() { fw::Shell("gs", {"-q"}); }\n',
    "CMakeLists.txt": "add_executable(mytool t.cpp)\nadd_test(NAME T COMMAND mytool)\n",
    "build/junk.sh": "#!/bin/sh\nnot-scanned\n",
    "tests/fixtures/x.sh": "#!/bin/sh\nnot-scanned-either\n",
}


class Check(unittest.TestCase):
    """The whole check on a small tree, without dpkg: one fault a case."""

    def run_on(self, changes):
        with tempfile.TemporaryDirectory() as root:
            files = dict(FILES, **{"tools/program_packages.txt": TABLE})
            files.update(changes)
            for name, text in files.items():
                if text is None:
                    continue
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
            r = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
            return r.returncode, r.stdout + r.stderr

    def test_faults(self):
        cases = [
            ("the tree as it is", {}, None),
            ("a test starts a program with no row",
             {"tests/t.py": 'import subprocess\nsubprocess.run(["lintian", "x.deb"])\n'},
             r"lintian is started \(tests/t.py:2\) but has no row"),
            ("the setup's list loses a package a row needs",
             {"scripts/setup": SETUP.replace(" git", "")}, r"git comes from git, which scripts/setup does not"),
            ("a row names a package no setup installs",
             {"tools/program_packages.txt": TABLE.replace("gs          ghostscript", "gs  ghostscript-x")},
             r"gs comes from ghostscript-x"),
            ("a row nothing starts", {"tools/program_packages.txt": TABLE + "rsync sed\n"},
             r"nothing starts rsync"),
            ("a row started by a program without one", {"tools/program_packages.txt": TABLE + "Xvfb xvfb via xinit\n"},
             r"Xvfb is started by xinit, which has no row"),
            ("a row that is not one", {"tools/program_packages.txt": TABLE + "gdb\n"}, r"^tools/program_packages.txt:7: a row is"),
        ]
        for name, changes, fault in cases:
            with self.subTest(name):
                rc, out = self.run_on(changes)
                if fault is None:
                    self.assertEqual(rc, 0, out)
                else:
                    self.assertEqual(rc, 1, out)
                    self.assertRegex(out, fault)
                    self.assertEqual(len(out.strip().splitlines()), 1, out)


class TheProjectsSetup(unittest.TestCase):
    """Every package of scripts/setup's list that a row names is needed: the
    project's own check fails without it."""

    def test_each_package_a_row_names(self):
        with open(os.path.join(ROOT, "scripts", "setup")) as f:
            setup = f.read()
        listed = set(re.search(r"PACKAGES=\(([^)]*)\)", sp.strip_comments(setup, "#")).group(1).split())
        rows, _ = sp.read_table(os.path.join(ROOT, "tools", "program_packages.txt"))
        needed = sorted({row.package for row in rows.values()} & listed)
        self.assertIn("git", needed)
        table = os.path.join(ROOT, "tools", "program_packages.txt")
        started = sp.scan(ROOT)
        scan, sp.scan = sp.scan, lambda root: started  # the tree is scanned once for all the cases
        try:
            with tempfile.TemporaryDirectory() as scratch:
                self.assertEqual(sp.check(ROOT, table, False)[0], [])
                for package in needed:
                    with self.subTest(package=package):
                        less = os.path.join(scratch, "setup")
                        with open(less, "w") as f:
                            f.write(re.sub(r"(?<=[\s(])%s(?=[\s)])" % re.escape(package), "", setup, count=1))
                        faults = sp.check(ROOT, table, False, less)[0]
                        self.assertTrue(faults)
                        self.assertTrue(all(f"comes from {package}, which scripts/setup does not install" in f
                                            for f in faults), faults)
        finally:
            sp.scan = scan


@unittest.skipUnless(shutil.which("dpkg-query"), "needs dpkg")
class AgainstDpkg(unittest.TestCase):
    def test_a_row_whose_package_owns_no_such_program(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "scripts"))
            os.makedirs(os.path.join(root, "tools"))
            with open(os.path.join(root, "scripts", "setup"), "w") as f:
                f.write("PACKAGES=(coreutils)\n")
            with open(os.path.join(root, "scripts", "run"), "w") as f:
                f.write("#!/bin/sh\nsed -n 1p x\nls\n")
            with open(os.path.join(root, "tools", "program_packages.txt"), "w") as f:
                f.write("sed coreutils\nls coreutils\n")
            r = subprocess.run([sys.executable, TOOL, root, "--dpkg"], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertRegex(r.stdout, r"program_packages.txt:1: /usr/bin/sed comes from sed, which coreutils does not")
            self.assertNotIn(":2:", r.stdout)

    def test_an_alternative_stands_for_each_package_that_provides_it(self):
        # Two alternatives of a system of their own, both now pointing at sed:
        # "lister" offers ls (coreutils) too and has the slave "lister.view",
        # which grep's program provides with ls; "pager" offers sed alone.
        with tempfile.TemporaryDirectory() as root:
            links, admin, bin_ = (os.path.join(root, d) for d in ("alternatives", "admin", "bin"))
            for d in (links, admin, bin_, os.path.join(root, "scripts"), os.path.join(root, "tools")):
                os.makedirs(d)
            for name in ("lister", "lister.view", "pager"):
                os.symlink("/usr/bin/sed", os.path.join(links, name))
                os.symlink(os.path.join(links, name), os.path.join(bin_, name))
            with open(os.path.join(admin, "lister"), "w") as f:
                f.write(f"auto\n{bin_}/lister\nlister.view\n{bin_}/lister.view\n\n"
                        "/usr/bin/sed\n10\n/usr/bin/sed\n"
                        "/usr/bin/ls\n5\n/usr/bin/grep\n\n")
            with open(os.path.join(admin, "pager"), "w") as f:
                f.write(f"manual\n{bin_}/pager\n\n/usr/bin/sed\n10\n\n")
            with open(os.path.join(root, "scripts", "setup"), "w") as f:
                f.write("PACKAGES=(coreutils grep)\n")
            with open(os.path.join(root, "scripts", "run"), "w") as f:
                f.write("#!/bin/sh\nlister x\nlister.view x\npager x\n")
            with open(os.path.join(root, "tools", "program_packages.txt"), "w") as f:
                f.write(f"{bin_}/lister coreutils\n{bin_}/lister.view grep\n{bin_}/pager coreutils\n")
            r = subprocess.run([sys.executable, TOOL, root, "--dpkg", "--altdir", links, "--admindir", admin],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
            self.assertEqual(r.stdout.splitlines(), [
                f"tools/program_packages.txt:3: {bin_}/pager is the alternative pager, now from sed, "
                "and coreutils brings none of its providers (sed)"])


if __name__ == "__main__":
    unittest.main()
