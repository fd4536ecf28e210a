#!/usr/bin/env python3
"""Windowed against headless scripting: what a script's symbols cost the
program with its windows on a display, beside the same script sent to the
program without windows.

    bench/windowed_scripting.py [-n N] [-r ROUNDS] [--family c128] [--max-ratio R] [PROGRAM]

A virtual display of its own (Xvfb, the display number it picks) with the
openbox window manager is started once. Each round runs the program headless
and then with its windows on that display, each started afresh with a home of
its own (bench/scripted_throughput.py's runs: `new`, the code type, then N
times `set pCdt` + `save` through one `vrx --send -`), and takes the wall time
and the CPU time of each. The medians are printed with the ratio of windowed
to headless; --max-ratio makes the run fail when the wall-time ratio is above
it. On a shared machine only figures of one run compare: the load is printed
with them.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted_throughput  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Display:
    """Xvfb on a display it picks itself, with openbox on it."""

    def __init__(self):
        for tool in ("Xvfb", "openbox"):
            if shutil.which(tool) is None:
                sys.exit("windowed_scripting: %s is not installed" % tool)
        self.dir = tempfile.mkdtemp(prefix="vrx-windowed-bench-")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    sys.exit("windowed_scripting: Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()
        env = dict(os.environ, DISPLAY=self.name, HOME=self.dir)
        self.wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def close(self):
        for p in (self.wm, self.xvfb):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-n", type=int, default=1000, help="symbols a run")
    ap.add_argument("-r", "--rounds", type=int, default=3)
    ap.add_argument("--family", default="c128", choices=sorted(scripted_throughput.FAMILIES))
    ap.add_argument("--max-ratio", type=float, help="fail when windowed takes more than this times headless")
    ap.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "bin", "vrx"))
    args = ap.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit("no program at " + program)
    display = Display()
    try:
        print("load %s, %d %s symbols a run, display %s"
              % (" ".join(open("/proc/loadavg").read().split()[:3]), args.n, args.family, display.name), flush=True)
        runs = {None: [], display.name: []}
        for r in range(args.rounds):
            for shown in (None, display.name):
                rate, _, cpu = scripted_throughput.one_run(program, args.family, args.n, "eps", None, shown)
                runs[shown].append((args.n / rate, cpu * args.n))
                print("round %d %-8s %7.3f s wall, %7.3f s CPU, %6.3f ms a symbol"
                      % (r + 1, "windowed" if shown else "headless", args.n / rate, cpu * args.n,
                         1000 / rate), flush=True)
        wall = {k: statistics.median(x[0] for x in v) for k, v in runs.items()}
        cpu = {k: statistics.median(x[1] for x in v) for k, v in runs.items()}
        ratio = wall[display.name] / wall[None]
        print("medians: headless %.3f s (CPU %.3f s), windowed %.3f s (CPU %.3f s): windowed x%.2f wall, x%.2f CPU"
              % (wall[None], cpu[None], wall[display.name], cpu[display.name], ratio,
                 cpu[display.name] / cpu[None]))
        print("load %s" % " ".join(open("/proc/loadavg").read().split()[:3]))
        if args.max_ratio and ratio > args.max_ratio:
            sys.exit("windowed scripting takes x%.2f headless, over x%.2f" % (ratio, args.max_ratio))
    finally:
        display.close()


if __name__ == "__main__":
    main()
