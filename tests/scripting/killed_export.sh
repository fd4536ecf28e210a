#!/bin/sh
# A program killed (kill -9) while it converts a design to PDF leaves its
# private folder, with the design's PostScript and Ghostscript's scratch files
# in it; the next start removes it, and nothing stays in the temporary folder.
# Tried where the folder is made: in $XDG_RUNTIME_DIR, and in $TMPDIR when
# there is no runtime folder.
# Usage: killed_export.sh PROGRAM
set -u
vrx=$1
scratch=$(mktemp -d)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config"
export QT_QPA_PLATFORM=offscreen
unset VRX_SOCKET
mkdir -p "$XDG_CONFIG_HOME/VRX" "$scratch/run" "$scratch/tmp" "$scratch/out"
chmod 700 "$scratch/run" "$scratch/tmp"
echo "Check: Off" > "$XDG_CONFIG_HOME/VRX/VRX Update Settings"
status=0
fail() { echo "FAIL: $*"; status=1; }
program=
cleanup() {
    [ -n "$program" ] && kill -9 "$program" 2>/dev/null
    timeout 60 "$vrx" --send quit >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits (generously: the machine may be busy) until the test holds.
deadline=${KILLED_EXPORT_DEADLINE:-120}
waitfor() {
    i=0
    while ! eval "$1" && [ $i -lt $((deadline * 10)) ]; do sleep 0.1; i=$((i + 1)); done
    eval "$1"
}
folders() { ls -d "$1"/vrx-?????? 2>/dev/null; }

for where in runtime tmp; do
    if [ $where = runtime ]; then
        export XDG_RUNTIME_DIR="$scratch/run" TMPDIR="$scratch/tmp"
        base=$XDG_RUNTIME_DIR
        socket="$XDG_RUNTIME_DIR/vrx-$(id -u).socket"
    else
        unset XDG_RUNTIME_DIR
        export TMPDIR="$scratch/tmp"
        base=$TMPDIR
        socket="$XDG_CONFIG_HOME/VRX/vrx-$(id -u).socket"
    fi
    # The program to kill is started here, and served scripts before any is
    # sent (a --send sent sooner would start a program of its own).
    "$vrx" --headless >/dev/null 2>&1 &
    program=$!
    waitfor '[ -S "$socket" ] || ! kill -0 $program 2>/dev/null'
    kill -0 $program 2>/dev/null && [ -S "$socket" ] || fail "$where: the program never served scripts"
    # A large QR Code takes Ghostscript a while; the program is killed as soon
    # as the conversion's folder is there, mostly while the PDF is being made
    # (the folder stays for the run either way).
    data=$(printf "%01500d" 0)
    printf 'new\nset pTNm "QR Code"\nset pCdt %s\npdf %s\n' "$data" "$scratch/out/killed.pdf" |
        "$vrx" --send - >/dev/null 2>&1 &
    client=$!
    waitfor '[ -n "$(folders "$base")" ]' || fail "$where: the export made no private folder"
    left=$(folders "$base")
    # Killed with Ghostscript in the middle of its work when it gets that far:
    # its scratch files are in the private folder then.
    i=0
    while [ -z "$(ls "$left" 2>/dev/null | grep '^gs_')" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    converter=$(pgrep -P $program gs)
    kill -9 $program || fail "$where: the program had ended before it was killed"
    [ -n "$converter" ] && kill -9 $converter 2>/dev/null
    wait $program 2>/dev/null
    program=
    wait $client 2>/dev/null
    [ -n "$left" ] && [ -d "$left" ] || fail "$where: the killed run left no folder to remove ($left)"
    # A folder of another run's name that is not a leftover stays: open to
    # others, so not made by the program.
    mkdir -m 755 "$base/vrx-Open01"

    # The next start (the one a script's --send makes) removes the leftover.
    reply=$("$vrx" --send get pTNm 2>&1) || fail "$where: the restart answered '$reply'"
    waitfor '[ ! -e "$left" ]' || fail "$where: $left is still there after the next start"
    [ -d "$base/vrx-Open01" ] || fail "$where: a folder open to others was removed"
    rmdir "$base/vrx-Open01"
    # The program that removed it exports as before.
    out=$("$vrx" --send pdf "$scratch/out/after-$where.pdf" 2>&1)
    [ "$out" = True ] && [ -s "$scratch/out/after-$where.pdf" ] || fail "$where: the export after the restart said '$out'"
    "$vrx" --send quit >/dev/null 2>&1 || fail "$where: the quit was refused"
    waitfor '[ -z "$(folders "$base")" ]' || fail "$where: a clean quit left $(folders "$base")"
    # Ghostscript made its scratch files in the private folder, not in the
    # temporary folder where nobody would clear them (Qt's own runtime
    # folder stands there when there is no XDG_RUNTIME_DIR).
    stray=$(ls -A "$scratch/tmp" | grep -v '^runtime-')
    [ -z "$stray" ] || fail "$where: left in the temporary folder: $stray"
done
[ $status -eq 0 ] && echo "ok: the killed runs' folders went at the next start"
exit $status
