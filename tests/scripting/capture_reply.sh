#!/bin/sh
# A reply captured by the shell comes back while the program `vrx --send`
# started goes on serving: the started program holds none of the caller's
# streams, so `$(...)` and a pipe end with the client, not with the program.
# Usage: capture_reply.sh PROGRAM
set -u
vrx=$1
scratch=$(mktemp -d)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_RUNTIME_DIR="$scratch/run"
export QT_QPA_PLATFORM=offscreen
unset VRX_SOCKET
mkdir -p "$XDG_CONFIG_HOME/VRX" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo "Check: Off" > "$XDG_CONFIG_HOME/VRX/VRX Update Settings"
socket="$XDG_RUNTIME_DIR/vrx-$(id -u).socket"
status=0
fail() { echo "FAIL: $*"; status=1; }
cleanup() {
    timeout 60 "$vrx" --send quit >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

# A capture that hangs is ended by the cleanup's quit; the generous deadline
# only bounds the wait for it.
deadline=${CAPTURE_DEADLINE:-120}
captured() {
    rm -f "$scratch/$1"
    ( r=$(eval "$2"); printf "%s" "$r" > "$scratch/$1.part" && mv "$scratch/$1.part" "$scratch/$1" ) >/dev/null 2>&1 &
    i=0
    while [ ! -e "$scratch/$1" ] && [ $i -lt $((deadline * 10)) ]; do sleep 0.1; i=$((i + 1)); done
    [ -e "$scratch/$1" ] && cat "$scratch/$1"
}
reply=$(captured first '"$vrx" --send get pTNm')
[ -n "$reply" ] || fail "the capture did not come back while the started program runs"
[ -S "$socket" ] || fail "no program serves $socket after the capture"
# The program is still there: the capture did not wait for it to end.
again=$(captured again '"$vrx" --send get pTNm')
[ "$again" = "$reply" ] || fail "a second capture got '$again'"
piped=$(captured piped '"$vrx" --send get pTNm | cat')
[ "$piped" = "$reply" ] || fail "a pipe got '$piped'"

# What the started program says goes to its own log beside the socket.
log="$XDG_RUNTIME_DIR/vrx-$(id -u).log"
[ -f "$log" ] || fail "no log at $log"
[ "$(stat -c %a "$log" 2>/dev/null)" = 600 ] || fail "the log is not private"
[ $status -eq 0 ] && echo "ok: captured '$reply'"
exit $status
