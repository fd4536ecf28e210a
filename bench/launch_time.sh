#!/usr/bin/env bash
# The real launch: from exec of the program to the code window on screen with its
# symbol drawn, under a virtual display, with a fresh home folder every time (a
# first start: no prefs, no recent files). Prints every launch and the medians of
# the wall time and the CPU time.
#
#   bench/launch_time.sh [-n RUNS] [-c CORE] [PROGRAM...]
#
# PROGRAM defaults to build/bin/vrx; with several (a copy of an earlier build
# kept in build/bin, so it finds the same Resources), the launches alternate
# between them and each gets its medians. Everything runs on one core (taskset):
# on a shared machine the CPU time is the steadier figure; the load is printed
# with the figures. The program prints its timing line when VRX_STARTUP_TIMING=1.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=15
core=$(( $(nproc) - 1 ))
while getopts "n:c:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) core=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [-c CORE] [PROGRAM...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/bin/vrx
programs=()
for p in "$@"; do
  [ -x "$p" ] || { echo "no program at $p (build the vrx target)" >&2; exit 2; }
  programs+=("$(realpath "$p")")
done

if [ -z "${VRX_LAUNCH_INNER:-}" ]; then
  # One virtual display for all the launches; the loop itself runs on the core.
  exec env VRX_LAUNCH_INNER=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    taskset -c "$core" "$0" -n "$runs" -c "$core" "${programs[@]}"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
declare -A walls cpus premains
echo "core $core, load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 1; i <= runs; i++)); do
  for program in "${programs[@]}"; do
    home="$scratch/home"
    mkdir -p "$home/.config/VRX"
    # A measure never reaches the network: the update check stays off.
    printf 'Check: Off\n' > "$home/.config/VRX/VRX Update Settings"
    start=$EPOCHREALTIME
    line=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" VRX_STARTUP_TIMING=1 \
           "$program" 2>&1 >/dev/null | grep -m1 'start-up shown' || true)
    if [ -z "$line" ]; then echo "$program, launch $i: no timing line" >&2; exit 1; fi
    shown=$(sed -E 's/.* at ([0-9.]+) s.*/\1/' <<<"$line")
    cpu=$(sed -E 's/.*cpu ([0-9.]+) ms.*/\1/' <<<"$line")
    premain=$(sed -nE 's/.*\(([0-9.]+) ms before main\).*/\1/p' <<<"$line")
    wall=$(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
    walls[$program]+="$wall " cpus[$program]+="$cpu " premains[$program]+="${premain:-0} "
    echo "$(basename "$program") launch $i: wall $wall ms, cpu $cpu ms (${premain:-?} ms before main)"
    rm -rf "$home"
  done
done
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for program in "${programs[@]}"; do
  echo "$program: median of $runs: wall $(median "${walls[$program]}") ms, cpu $(median "${cpus[$program]}") ms" \
       "($(median "${premains[$program]}") ms of it before main)"
done
