#!/usr/bin/env python3
"""Scripted throughput: how many documents a script gets out of the headless
program a second, and what its `quit` costs.

    bench/scripted_throughput.py [-n N] [-r ROUNDS] [--families ean13,qr,dm,c128]
                                 [--format eps|pdf|jpg|tif] [--dpi DPI] [PROGRAM...]

For each family a headless program is started (a fresh home and runtime
folder, its output going nowhere: a `vrx --send` that started the program
itself would leave it holding the client's pipe), one `vrx --send -` client
sends `new`, the code type and N times `set pCdt` + `save` with different
data, and the wall time of that client gives the symbols per second. Then a
second client sends `quit` and the time from sending it to the program's exit
is the cost of quitting. With several programs (a copy of an earlier build
kept in build/bin, so it finds the same Resources/) the runs alternate between
them; on a shared machine only figures taken side by side compare, so the
load is printed with them. Each program's figures are its own, kept by its
path: two builds whose programs share a file name (build/bin/vrx and
/tmp/old/bin/vrx) are shown by their paths and never pooled.

With --format jpg or tif each save is a `jpeg` or `tiff` export instead, at
the resolution --dpi sets first (`set jREs` / `set tREs`; the program's own
setting when it is left out).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def ean13(n):
    body = "400638%06d" % n
    s = sum(int(c) * (3 if i % 2 else 1) for i, c in enumerate(body))
    return body + str((10 - s % 10) % 10)


FAMILIES = {
    "ean13": ("EAN-13", ean13),
    # 100 characters, mixed, so the run is not a numeric-only one.
    "qr": ("QR Code", lambda n: ("https://example.com/vrx/%08d/" % n + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" * 3)[:100]),
    "dm": ("GS1-Datamatrix", lambda n: "(01)09501101530003(10)AB%06d(21)%08d" % (n, n * 7)),
    "c128": ("Code 128", lambda n: "VRX-%08d-abc" % n),
    # 19 characters, as a shipping label's reference runs.
    "c128x19": ("Code 128", lambda n: "VRX-%08d-abcdef" % n),
    "dbexp": ("GS1-Databar Expanded", lambda n: "(01)09501101530003(10)AB%06d(21)%08d" % (n, n * 7)),
}


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def headless_home(prefix):
    """A home of its own for a headless program: (home, runtime folder, output
    folder, environment)."""
    home = tempfile.mkdtemp(prefix=prefix)
    run = os.path.join(home, "run")
    os.mkdir(run, 0o700)
    os.makedirs(os.path.join(home, ".config", "VRX"))
    # A measure never reaches the network.
    with open(os.path.join(home, ".config", "VRX", "VRX Update Settings"), "w") as f:
        f.write("Check: Off\n")
    out = os.path.join(home, "out")
    os.mkdir(out)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=run,
               QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return home, run, out, env


class Program:
    def __init__(self, vrx, display=None):
        self.vrx = vrx
        self.home, run, self.out, self.env = headless_home("vrx-throughput-")
        args = [vrx, "--headless"]
        if display:
            # The program with its windows, on the display given (Xvfb and a
            # window manager): what a script driving the desktop program costs.
            self.env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
            args = [vrx]
        self.server = subprocess.Popen(args, env=self.env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
        for _ in range(1200):
            if any(n.endswith(".socket") for n in os.listdir(run)):
                break
            time.sleep(0.025)

    def send(self, lines):
        r = subprocess.run([self.vrx, "--send", "-"], input=("\n".join(lines) + "\n").encode(),
                           env=self.env, capture_output=True, timeout=3600)
        return r.returncode, r.stdout.decode("utf-8", "replace")

    def cpu_seconds(self):
        # utime + stime of every thread of the program so far; on a shared
        # machine the CPU a symbol costs is steadier than the wall clock.
        with open("/proc/%d/stat" % self.server.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def quit(self):
        start = time.perf_counter()
        subprocess.run([self.vrx, "--send", "-"], input=b"quit\n", env=self.env,
                       capture_output=True, timeout=60)
        replied = time.perf_counter()
        self.server.wait(timeout=60)
        end = time.perf_counter()
        return replied - start, end - start

    def close(self):
        if self.server.poll() is None:
            self.server.kill()
            self.server.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def one_run(vrx, family, n, fmt, dpi=None, display=None):
    name, data = FAMILIES[family]
    p = Program(vrx, display)
    try:
        setup = ["new", "set pTNm " + quote(name), "set pCdt " + quote(data(0))]
        if dpi and fmt in ("jpg", "tif"):
            setup.append("set %s %d" % ("jREs" if fmt == "jpg" else "tREs", dpi))
        code, out = p.send(setup)
        if code != 0:
            print("%s: %s refused its data (%s); left out" % (os.path.basename(vrx), name, " ".join(out.split())),
                  flush=True)
            return None
        event = {"eps": "save", "pdf": "pdf", "jpg": "jpeg", "tif": "tiff"}[fmt]
        lines = []
        for i in range(1, n + 1):
            lines.append("set pCdt " + quote(data(i)))
            lines.append("%s %s" % (event, quote(os.path.join(p.out, "%06d.%s" % (i, fmt)))))
        cpu = p.cpu_seconds()
        start = time.perf_counter()
        code, out = p.send(lines)
        elapsed = time.perf_counter() - start
        cpu = p.cpu_seconds() - cpu
        written = len([f for f in os.listdir(p.out) if f.endswith("." + fmt)])
        if code != 0 or written != n:
            sys.exit("%s, %s: %d of %d written (status %d)\n%s" % (vrx, name, written, n, code, out[-2000:]))
        replied, ended = p.quit()
        return n / elapsed, ended, cpu / n
    finally:
        p.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-n", type=int, default=200, help="saves per run")
    ap.add_argument("-r", "--rounds", type=int, default=3)
    ap.add_argument("--families", default="ean13,qr,dm,c128")
    ap.add_argument("--format", default="eps", choices=["eps", "pdf", "jpg", "tif"])
    ap.add_argument("--dpi", type=int, help="export resolution of jpg and tif")
    ap.add_argument("--windowed", metavar="DISPLAY",
                    help="also run each program with its windows on DISPLAY, beside its headless run")
    ap.add_argument("programs", nargs="*")
    args = ap.parse_args()
    # The same program named twice is measured once a round.
    programs = list(dict.fromkeys(os.path.abspath(p)
                                  for p in (args.programs or [os.path.join(ROOT, "build", "bin", "vrx")])))
    for p in programs:
        if not os.access(p, os.X_OK):
            sys.exit("no program at " + p)
    print("load %s, %d saves a run, %s%s" % (" ".join(open("/proc/loadavg").read().split()[:3]), args.n, args.format,
                                            " at %d dpi" % args.dpi if args.dpi else ""))
    results = {}
    runs = [(p, None) for p in programs]
    if args.windowed:
        runs = [(p, d) for p in programs for d in (None, args.windowed)]

    # A program is shown by its file name while that tells the programs apart,
    # else by its path; its results are kept by the path either way.
    names = [os.path.basename(p) for p in programs]
    shown = {p: n if names.count(n) == 1 else os.path.relpath(p) for p, n in zip(programs, names)}
    width = max(14, max(len(n) for n in shown.values()) + len(" windowed"))

    def label(p, display):
        return shown[p] + (" windowed" if display else "")

    for family in args.families.split(","):
        for r in range(args.rounds):
            for p, display in runs:
                got = one_run(p, family, args.n, args.format, args.dpi, display)
                if got is None:
                    continue
                rate, quit_s, cpu = got
                results.setdefault((family, p, display), []).append((rate, quit_s, cpu))
                print("%-6s %-*s round %d: %8.1f symbols/s, %6.3f ms CPU a symbol, quit %6.0f ms"
                      % (family, width, label(p, display), r + 1, rate, cpu * 1000, quit_s * 1000), flush=True)
    print("medians:")
    for family in args.families.split(","):
        base = None
        for p, display in runs:
            key = (family, p, display)
            if key not in results:
                continue
            rates = [x[0] for x in results[key]]
            quits = [x[1] for x in results[key]]
            cpus = [x[2] for x in results[key]]
            med = statistics.median(rates)
            base = base or med
            print("%-6s %-*s %8.1f symbols/s (x%.2f), %6.3f ms CPU a symbol, quit %6.0f ms"
                  % (family, width, label(p, display), med, med / base, statistics.median(cpus) * 1000,
                     statistics.median(quits) * 1000))
    print("load %s" % " ".join(open("/proc/loadavg").read().split()[:3]))


if __name__ == "__main__":
    main()
