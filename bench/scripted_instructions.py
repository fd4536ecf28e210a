#!/usr/bin/env python3
"""Instructions a scripted symbol costs: every code-table row set and saved
through `vrx --send`, counted by valgrind's callgrind, beside the Zint command
line writing the same symbols.

    bench/scripted_instructions.py [--vrx build/bin/vrx] [--rows all|first|NAME,...]
                                   [--warmup 2] [--symbols 3] [--steady] [--zint [N]] [--json FILE]

One headless program runs under callgrind for all the rows, one after the
other: for each row `new`, its code type, an add-on where the row has one,
then WARMUP + SYMBOLS times a datum of its own and `save` (EPS). Callgrind
counts only what the program does serving the script's events (the script
server's `serve`), leaving out the turns of the event loop a long step takes
once a millisecond (`YieldToNextThread`) and the held syncs a script's
saves get once a second (`syncHeldFiles`, the preferences written with
them): how many of those a symbol meets follows the machine's speed and
load, not the program. It writes a dump of
its counts after each save, so each symbol's count is its datum's setting,
its drawing and its save; the first WARMUP symbols of a row (the code type's
load, the first drawing of its texts) are left out and a row's figure is the
mean of the others. With --steady a row sets and saves 200 symbols and its
figure is the mean of the last 180: the steady state that the Zint figure's
"200 less 20" gives (the cheap default is what the guard counts). The data
come from a table per family (each datum the symbol's own, so no drawing
is only a repeat of the one before); a row whose family's data it refuses
takes turns between two of the document table's candidates
(scripts/document-table) that it takes. Which data a row takes is found
first with the program running alone, and the counted run sends exactly
those lines.

The counts are the same from run to run on one build, whatever the load:
scripts/instruction-guard holds them to the figures recorded in
bench/instructions.txt.

With --zint each family's first row, and the rows the Zint command line has
a symbology for (ZINT below), are also measured with `zint --batch
--filetype=eps` writing the same data, N records against 20 (200 unless
told), all its instructions counted: start-up and the end cancel out. The
report gives both a symbol and their ratio.
"""
import argparse
import importlib.machinery
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _load(name, path):
    # A script of the tree as a module (the document table has no .py name).
    module = types.ModuleType(name)
    module.__file__ = path
    importlib.machinery.SourceFileLoader(name, path).exec_module(module)
    return module


TABLE = _load("document_table", os.path.join(ROOT, "scripts", "document-table"))
THROUGHPUT = _load("scripted_throughput", os.path.join(ROOT, "bench", "scripted_throughput.py"))


def mod10(body):
    """body with its GS1 check digit."""
    s = sum(int(c) * (3 if (len(body) - k) % 2 else 1) for k, c in enumerate(body))
    return body + str((10 - s % 10) % 10)


def isbn10(body):
    s = sum(int(c) * (10 - k) for k, c in enumerate(body))
    c = (11 - s % 11) % 11
    return body + ("X" if c == 10 else str(c))


def pzn(i, digits):
    """The i-th Pharmazentralnummer of `digits` digits and its check digit, after
    the hyphen the symbol starts with (a check of 10 has no number: skipped)."""
    weights = range(1 if digits == 7 else 2, 8)
    n = 0
    while True:
        body = ("%0" + str(digits) + "d") % (1234000 + n if digits == 7 else 123400 + n)
        check = sum(int(c) * w for c, w in zip(body, weights)) % 11
        if check != 10:
            if i == 0:
                return "-" + body + str(check)
            i -= 1
        n += 1


QR_TAIL = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" * 3
ELEMENTS = "(01)09501101530003(10)AB%06d(21)%08d"

# Data a family's rows take, each a function of the symbol's number: the
# first form a row takes (for its first two symbols) is its data.
FORMS = {
    1: [lambda i: mod10("400638%06d" % i), lambda i: mod10("9638%03d" % i), lambda i: "%05d" % (i % 100000),
        lambda i: "%02d" % (i % 100)],
    2: [lambda i: mod10("1540014128%03d" % i), lambda i: "12345%05d" % i, lambda i: "%06d" % i,
        lambda i: "%04d" % i, lambda i: "%02d" % (i % 100)],
    3: [lambda i: mod10("978030640%03d" % i), lambda i: isbn10("0306406%02d" % (i % 100))],
    4: [lambda i: mod10("03600029%03d" % i)],
    5: [lambda i: "ABC%05d" % i, lambda i: pzn(i, 7), lambda i: pzn(i, 6), lambda i: "65,66,%d" % (48 + i % 10)],
    6: [lambda i: "0123456709498765%04d" % (i % 10000), lambda i: "%05d" % (i % 100000)],
    7: [lambda i: "VRX-%08d-abcdef" % i, lambda i: "010950110153000310%06d" % i,
        lambda i: "(01)09501101530003(10)%06d" % i],
    9: [lambda i: "A%07dB" % i],
    10: [lambda i: "%04dABCD" % (i % 10000)],
    11: [lambda i: ("https://example.com/vrx/%08d/" % i + QR_TAIL)[:100]],
    12: [lambda i: ELEMENTS % (i, i * 7), lambda i: mod10("0950110153%03d" % i),
         lambda i: "(8110)1061414165432135001100003101231960%02d" % (i % 100)],
    13: [lambda i: ELEMENTS % (i, i * 7), lambda i: "ABC%06d" % i],
}

# The Zint command line's symbology for a row, and its data from ours.
def _gs1(d):
    return d.replace("(", "[").replace(")", "]")


ZINT = {
    "EAN-13": ("EANX", lambda d: d, []),
    "ITF-14": ("ITF14", lambda d: d, []),
    "ISBN 13": ("ISBNX", lambda d: d, []),
    "UPC-A": ("UPCA", lambda d: d, []),
    "Code 39": ("CODE39", lambda d: d, []),
    "Intelligent Mail": ("USPS_IMAIL", lambda d: d, []),
    "Code 128": ("CODE128", lambda d: d, []),
    "GS1-128": ("GS1_128", lambda d: "[01]%s[10]%s" % (d[2:16], d[18:]), []),
    "Codabar": ("CODABAR", lambda d: d, []),
    "Royal Mail 4-State": ("RM4SCC", lambda d: d, []),
    "QR Code": ("QRCODE", lambda d: d, []),
    "GS1-Databar Omnidirectional": ("DBAR_OMN", lambda d: d, []),
    "GS1-Databar Expanded": ("DBAR_EXP", _gs1, []),
    "Data Matrix": ("DATAMATRIX", lambda d: d, []),
    "GS1-Datamatrix": ("DATAMATRIX", _gs1, ["--gs1"]),
}


class Program:
    """A headless program of its own home, runtime folder and output folder."""

    def __init__(self, vrx, wrapper=()):
        self.vrx = vrx
        self.home, run, self.out, self.env = THROUGHPUT.headless_home("vrx-instructions-")
        self.env["LC_ALL"] = "C"
        self.server = subprocess.Popen(list(wrapper) + [vrx, "--headless"], env=self.env, cwd=self.home,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
        deadline = time.time() + 600
        while not any(n.endswith(".socket") for n in os.listdir(run)):
            if time.time() > deadline or self.server.poll() is not None:
                raise RuntimeError("the program did not start")
            time.sleep(0.05)

    def send(self, lines):
        r = subprocess.run([self.vrx, "--send", "-"], input=("\n".join(lines) + "\n").encode(), env=self.env,
                           capture_output=True, timeout=7200)
        return r.returncode, r.stdout.decode("utf-8", "replace").splitlines()

    def end(self):
        subprocess.run([self.vrx, "--send", "-"], input=b"quit\n", env=self.env, capture_output=True, timeout=600)
        try:
            self.server.wait(timeout=600)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def close(self):
        if self.server.poll() is None:
            self.server.kill()
            self.server.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def addon_data(addon_name):
    if not addon_name:
        return []
    return ((["12"] if " 2" in addon_name else []) + (["1234"] if " 4" in addon_name else [])
            + (["123457"] if " 6" in addon_name else []) + ["52495", "12"])


def takes(p, name, addon, data):
    """Whether the row takes each datum and saves its symbol."""
    lines = ["new", "set pTNm " + TABLE.quote(name)]
    if addon:
        lines.append("set pAdt " + TABLE.quote(addon))
    for k, d in enumerate(data):
        lines += ["set pCdt " + TABLE.quote(d), "save " + TABLE.quote(os.path.join(p.out, "probe%d.eps" % k))]
    code, replies = p.send(lines)
    return code == 0 and all(r.startswith("True") or r == "untitled" for r in replies[1:])


def plan(vrx, rows, count, alternate=False):
    """For each row the lines that set it up and its data, found with the program
    alone; with `alternate`, the row's first two data taking turns."""
    p = Program(vrx)
    planned = []
    try:
        for index, family, name, addon_name in rows:
            addon = next((a for a in addon_data(addon_name) if takes(p, name, a, [])), None)
            data = None
            for form in FORMS.get(family, []):
                try:
                    first = [form(1), form(2)]
                except (ValueError, IndexError):
                    continue
                if first[0] != first[1] and takes(p, name, addon, first):
                    data = [form(i % 2 + 1 if alternate else i + 1) for i in range(count)]
                    if takes(p, name, addon, data[2:4]):
                        break
                    data = None
            if data is None:
                taken = [c for c in TABLE.CANDIDATES.get(family, []) + TABLE.GENERIC if takes(p, name, addon, [c])]
                if taken:
                    pair = taken[:2] if len(taken) > 1 else taken * 2
                    data = [pair[i % 2] for i in range(count)]
            if data is None:
                print("%s: no datum it takes; left out" % name, file=sys.stderr)
                continue
            planned.append((index, family, name, addon, data))
    finally:
        p.end()
        p.close()
    return planned


def counts_of(path):
    with open(path) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("no totals in " + path)


def measure(vrx, planned, warmup, symbols):
    """{row name: (instructions a symbol, the counted symbols' counts)}."""
    work = tempfile.mkdtemp(prefix="vrx-callgrind-")
    out = os.path.join(work, "cg.out")
    wrapper = []
    # Addresses laid out the same from run to run: what is kept by an
    # object's address is looked up alike.
    if shutil.which("setarch"):
        wrapper = ["setarch", os.uname().machine, "-R"]
    wrapper += ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--collect-atstart=no",
                "--toggle-collect=fw::LocalMessageServer::Impl::serve*", "--toggle-collect=fw::YieldToNextThread*",
                "--toggle-collect=*syncHeldFiles*",
                "--dump-after=AEModule::ChangeSave*"]
    p = Program(vrx, wrapper)
    try:
        lines = []
        for index, family, name, addon, data in planned:
            lines += ["new", "set pTNm " + TABLE.quote(name)]
            if addon:
                lines.append("set pAdt " + TABLE.quote(addon))
            for k, d in enumerate(data):
                lines += ["set pCdt " + TABLE.quote(d),
                          "save " + TABLE.quote(os.path.join(p.out, "%03d-%02d.eps" % (index, k)))]
        code, replies = p.send(lines)
        if code != 0:
            raise RuntimeError("the script was refused: " + " ".join(replies[-4:]))
        p.end()
        dumps = sorted((f for f in os.listdir(work) if f.startswith("cg.out.") and f[7:].isdigit()),
                       key=lambda f: int(f[7:]))
        expected = sum(len(d) for _, _, _, _, d in planned)
        if len(dumps) < expected:
            raise RuntimeError("%d dumps for %d saves" % (len(dumps), expected))
        counts = [counts_of(os.path.join(work, f)) for f in dumps[:expected]]
        result = {}
        at = 0
        for index, family, name, addon, data in planned:
            mine = counts[at + warmup:at + len(data)]
            at += len(data)
            result[name] = (sum(mine) / len(mine), mine)
        return result
    finally:
        p.close()
        shutil.rmtree(work, ignore_errors=True)


def zint_counts(symbology, extra, data):
    """Instructions of `zint --batch` writing one EPS a datum."""
    work = tempfile.mkdtemp(prefix="zint-callgrind-")
    try:
        with open(os.path.join(work, "in.txt"), "w") as f:
            f.write("\n".join(data) + "\n")
        out = os.path.join(work, "cg.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "zint", "-b", symbology,
                        "--batch", "--filetype=eps", "-i", os.path.join(work, "in.txt"),
                        "-o", os.path.join(work, "out~~~~~.eps")] + extra,
                       cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=3600)
        written = len([n for n in os.listdir(work) if n.endswith(".eps")])
        if written != len(data):
            raise RuntimeError("zint wrote %d of %d symbols" % (written, len(data)))
        return counts_of(out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def zint_per_symbol(symbology, convert, extra, form, n):
    small = [convert(form(i + 1)) for i in range(20)]
    large = [convert(form(i + 1)) for i in range(n)]
    return (zint_counts(symbology, extra, large) - zint_counts(symbology, extra, small)) / (n - 20)


def chosen_rows(which):
    rows = [(i,) + r for i, r in enumerate(TABLE.rows())]
    if which == "all":
        return rows
    if which == "first":
        seen, first = set(), []
        for r in rows:
            if r[1] not in seen:
                seen.add(r[1])
                first.append(r)
        return first
    names = set(which.split(","))
    return [r for r in rows if r[2] in names]


def run(vrx, which, warmup, symbols, alternate=False):
    planned = plan(vrx, chosen_rows(which), warmup + symbols, alternate)
    return planned, measure(vrx, planned, warmup, symbols)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--vrx", default=os.path.join(ROOT, "build", "bin", "vrx"))
    ap.add_argument("--rows", default="first", help="all, first (each family's first row) or names")
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--symbols", type=int, default=3)
    ap.add_argument("--steady", action="store_true",
                    help="200 symbols a row, the first 20 left out: a symbol's cost in a long run")
    ap.add_argument("--alternate", action="store_true",
                    help="each row's first two data taking turns (what the guard counts)")
    ap.add_argument("--zint", type=int, nargs="?", const=200, default=0, metavar="N")
    ap.add_argument("--json", metavar="FILE")
    a = ap.parse_args()
    vrx = os.path.abspath(a.vrx)
    if a.steady:
        a.warmup, a.symbols = 20, 180
    planned, result = run(vrx, a.rows, a.warmup, a.symbols, a.alternate)
    report = []
    print("%-40s %12s %12s %7s" % ("row", "VRX a symbol", "Zint", "ratio"))
    for index, family, name, addon, data in planned:
        mine = result[name][0]
        peer = None
        if a.zint and name in ZINT:
            symbology, convert, extra = ZINT[name]
            form = next((f for f in FORMS.get(family, []) if f(1) == data[0]), None)
            if form:
                peer = zint_per_symbol(symbology, convert, extra, form, a.zint)
        report.append({"row": name, "family": family, "vrx": mine, "zint": peer})
        print("%-40s %12.0f %12s %7s" % (name, mine, "%.0f" % peer if peer else "",
                                         "%.1f" % (mine / peer) if peer else ""), flush=True)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(report, f, indent=1)


if __name__ == "__main__":
    main()
