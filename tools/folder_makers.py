#!/usr/bin/env python3
"""Reports every place in the program's sources that makes a folder, but the
one routine that is allowed to.

The program makes its folders only by the writers' walk (FolderItem::
CreateAsFolder, the run's private folder): the path is walked part by part on
descriptors and a folder is made in the folder the walk checked and holds
open, so none is ever made through another user's symbolic link. A plain
std::filesystem::create_directories, mkdir(2) or QDir::mkpath follows every
link by its name, and one such call is enough to make a folder inside the
user's private folder at another user's say. This script finds them: the
system's and the libraries' folder makers called anywhere but inside the
function WALK of FILE, and a folder-making program started by name.

    folder_makers.py SRC_DIR --walk FILE:FUNCTION

FILE is relative to SRC_DIR. Exit status 0 when the only folder maker is
inside WALK, 1 otherwise (also when WALK is not found, so that a renamed walk
does not pass the check unseen).
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from find_duplicate_definitions import strip_code  # noqa: E402

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# create_directory_symlink makes a link, not a folder: \b stops before it.
MAKERS = re.compile(r"\b(mkdir|mkdirat|mkdtemp|mkpath|create_directories|create_directory|QTemporaryDir)\b")
PROGRAMS = re.compile(r'"(mkdir|mktemp)"')


def sources(root):
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def body_span(code, function):
    """Where the body of the definition of `function` lies in the stripped
    code, braces included; None when there is no such definition."""
    m = re.search(rf"\b{re.escape(function)}\s*\([^;{{}}]*\)\s*(?:const\s*)?(?:noexcept\s*)?\{{", code)
    if not m:
        return None
    depth = 0
    for i in range(m.end() - 1, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return (m.end() - 1, i + 1)
    return None


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("src")
    parser.add_argument("--walk", required=True, help="FILE:FUNCTION, the one place that may make a folder")
    args = parser.parse_args(argv)
    walk_file, _, walk_function = args.walk.partition(":")
    walk_path = os.path.normpath(os.path.join(args.src, walk_file))
    found, walk_seen = [], False
    for path in sources(args.src):
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        code = strip_code(text)
        allowed = None
        if os.path.normpath(path) == walk_path:
            allowed = body_span(code, walk_function)
            walk_seen = allowed is not None
        rel = os.path.relpath(path, args.src)
        for m in MAKERS.finditer(code):
            if allowed and allowed[0] <= m.start() < allowed[1]:
                continue
            found.append(f"{rel}:{line_of(code, m.start())}: {m.group(1)} makes a folder outside the walk")
        for m in PROGRAMS.finditer(text):
            found.append(f"{rel}:{line_of(text, m.start())}: the program {m.group(1)} makes a folder outside the walk")
    if not walk_seen:
        found.append(f"{walk_file}: no definition of {walk_function}, the one place that may make a folder")
    for line in found:
        print(line)
    if found:
        print(
            f"{len(found)} place(s) make a folder outside {walk_function}: make it with "
            "fw::FolderItem::CreateAsFolder, which walks the path by the writers' rule"
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
