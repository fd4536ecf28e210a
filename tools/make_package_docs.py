#!/usr/bin/env python3
"""The documentation an installed VRX carries, made from the project's own
files: the manual page (from the program's --help), the copyright file (from
COPYRIGHT, in Debian's machine-readable form) and the changelog (from NEWS, in
Debian's changelog form), the two compressed as Debian wants them.

    make_package_docs.py PROGRAM SOURCE_DIR OUT_DIR VERSION

Writes OUT_DIR/vrx.1.gz, OUT_DIR/copyright and OUT_DIR/changelog.gz, each only
when its text changed (gzip without a name or a time, so that the same text
gives the same bytes).
"""

import datetime
import email.utils
import gzip
import os
import re
import subprocess
import sys

MAINTAINER = "VRX developers <support@vrx-barcode.example>"


def roff(text):
    """Plain text made safe for roff: backslashes and hyphens, and a line that
    would start with a control character."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\n".join(("\\&" + line) if line.startswith((".", "'")) else line for line in text.split("\n"))


def manual_page(help_text, version, date):
    lines = help_text.rstrip("\n").split("\n")
    synopsis, i = [], 0
    while i < len(lines) and (lines[i].startswith("Usage:") or lines[i].startswith("       vrx")):
        synopsis.append(lines[i].replace("Usage:", "").strip())
        i += 1
    description = []
    while i < len(lines) and lines[i].strip():
        description.append(lines[i].strip())
        i += 1
    options, report = [], []
    for line in lines[i:]:
        if re.match(r"^  -", line):
            m = re.match(r"^  (\S+(?: (?:[A-Z.\[\]]+|-))*)\s{2,}(.*)$", line)
            options.append([m.group(1), m.group(2)] if m else [line.strip(), ""])
        elif re.match(r"^\s{8,}\S", line) and options:
            options[-1][1] = (options[-1][1] + " " + line.strip()).strip()
        elif line.strip():
            report.append(line.strip())
    out = [f'.TH VRX 1 "{date}" "VRX {version}" "User Commands"',
           ".SH NAME", "vrx \\- design barcode symbols for print and packaging", ".SH SYNOPSIS"]
    for s in synopsis:
        out += [".B vrx", roff(s[len("vrx"):].strip()), ".br"]
    out += [".SH DESCRIPTION", roff(" ".join(description)),
            "With windows, VRX needs a display (DISPLAY, or WAYLAND_DISPLAY); without one only",
            "\\fB\\-\\-headless\\fR, \\fB\\-\\-send\\fR, \\fB\\-\\-help\\fR and \\fB\\-\\-version\\fR work.",
            ".SH OPTIONS"]
    for name, text in options:
        out += [".TP", ".B " + roff(name), roff(text)]
    out += [".SH FILES", ".TP", ".I $XDG_CONFIG_HOME/VRX", "(~/.config/VRX) the preferences, the recent documents "
            "and the error log.", ".SH \"REPORTING FAULTS\"", roff(" ".join(report))]
    return "\n".join(out) + "\n"


def copyright_file(text):
    """COPYRIGHT as Debian's machine-readable copyright file."""
    holder = re.search(r"^Copyright (?:\(C\) )?(.+)$", text, re.M).group(1)
    licence = re.search(r"^License: (.+)\n((?: .*\n?)*)", text, re.M)
    body = licence.group(2).rstrip("\n")
    return ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            "Upstream-Name: vrx\n"
            f"Upstream-Contact: {MAINTAINER}\n\n"
            "Files: *\n"
            f"Copyright: {holder}\n"
            f"License: {licence.group(1)}\n{body}\n")


def changelog(news):
    """NEWS (a "VERSION (YYYY-MM-DD)" line, then its items "- ...") as a Debian changelog."""
    entries = []
    for block in re.split(r"\n(?=\S+ \(\d{4}-\d{2}-\d{2}\)$)", news.strip(), flags=re.M):
        head, _, rest = block.partition("\n")
        m = re.match(r"^(\S+) \((\d{4}-\d{2}-\d{2})\)$", head.strip())
        if not m:
            continue
        when = datetime.datetime.strptime(m.group(2), "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        items = [re.sub(r"\s+", " ", item).strip() for item in re.split(r"^- ", rest, flags=re.M) if item.strip()]
        lines = [f"vrx ({m.group(1)}) unstable; urgency=medium", ""]
        for item in items:
            words, line = item.split(), "  *"
            for w in words:
                if len(line) + 1 + len(w) > 78:
                    lines.append(line)
                    line = "   "
                line += " " + w
            lines.append(line)
        lines += ["", f" -- {MAINTAINER}  {email.utils.format_datetime(when)}", ""]
        entries.append("\n".join(lines))
    return "\n".join(entries)


def write(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def packed(text):
    return gzip.compress(text.encode("utf-8"), compresslevel=9, mtime=0)


def main():
    program, source, out, version = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True, env=env).stdout
    with open(os.path.join(source, "NEWS"), encoding="utf-8") as f:
        news = f.read()
    date = re.search(r"\((\d{4}-\d{2}-\d{2})\)", news).group(1)
    with open(os.path.join(source, "COPYRIGHT"), encoding="utf-8") as f:
        write(os.path.join(out, "copyright"), copyright_file(f.read()).encode("utf-8"))
    write(os.path.join(out, "vrx.1.gz"), packed(manual_page(help_text, version, date)))
    write(os.path.join(out, "changelog.gz"), packed(changelog(news)))


if __name__ == "__main__":
    main()
