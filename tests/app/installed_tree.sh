#!/bin/sh
# The build installed into a scratch prefix (cmake --install) works there as
# a user finds it: `vrx` from the PATH, with no VRX_BUNDLE and no display,
# answers --version, starts without windows for a script that opens a shipped
# template from the installed bundle, saves it and exports it as PDF; the
# desktop entry and the icons are where the desktop looks, and the uninstall
# takes it all back, the desktop's cache of the entry's types too.
# Usage: installed_tree.sh CMAKE BUILD_FOLDER VERSION
set -u
cmake=$1
build=$2
version=$3
scratch=$(mktemp -d)
prefix="$scratch/prefix"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_RUNTIME_DIR="$scratch/run"
unset VRX_BUNDLE VRX_SOCKET DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DESTDIR
mkdir -p "$XDG_CONFIG_HOME/VRX" "$XDG_RUNTIME_DIR" "$scratch/out"
chmod 700 "$XDG_RUNTIME_DIR"
echo "Check: Off" > "$XDG_CONFIG_HOME/VRX/VRX Update Settings"
status=0
fail() { echo "FAIL: $*"; status=1; }
cleanup() {
    [ -x "$prefix/bin/vrx" ] && timeout 60 "$prefix/bin/vrx" --send quit >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

export VRX_UNINSTALL_RECORD="$scratch/uninstall-record.txt"
if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    fail "cmake --install failed"
    exit 1
fi

home="$prefix/lib/vrx"
[ -L "$prefix/bin/vrx" ] || fail "bin/vrx is not a link"
[ "$(readlink -f "$prefix/bin/vrx")" = "$(readlink -f "$home/bin/vrx")" ] || fail "bin/vrx leads elsewhere"
for f in Resources/CodeDat.txt Resources/PSProcs.txt Resources/WenlowBoldEPSLib.txt Resources/Quellby.ttf \
         Data "Templates/EAN-13 Retail.eps" VRX4UserGuide.pdf; do
    [ -e "$home/$f" ] || fail "the bundle lacks $f"
done
# A PNG's width and height, from its header.
pngsize() { od -An -tu1 -j16 -N8 "$1" 2>/dev/null | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/vrx.png"
    [ "$(pngsize "$icon")" = "${size}x$size" ] || fail "no $size-pixel icon"
done
entry="$prefix/share/applications/vrx.desktop"
grep -qx 'Exec=vrx %F' "$entry" || fail "the desktop entry does not start vrx with the files"
grep -q '^MimeType=.*image/x-eps;' "$entry" || fail "the desktop entry does not open EPS documents"
grep -q '^MimeType=.*vrx' "$entry" && fail "the desktop entry offers .vrx, which VRX does not open"
for f in share/man/man1/vrx.1.gz share/doc/vrx/copyright share/doc/vrx/changelog.gz; do
    [ -s "$prefix/$f" ] || fail "the install lacks $f"
done
# The install brought the desktop's cache of the entries' types up to date.
grep -q '^image/x-eps=.*vrx.desktop' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "the desktop's cache does not know that VRX opens EPS"

export PATH="$prefix/bin:$PATH"
reply=$(vrx --version 2>&1 | head -1)
[ "$reply" = "VRX $version" ] || fail "vrx --version said '$reply'"
template="$home/Templates/EAN-13 Retail.eps"
replies=$(cd "$scratch/out" && printf 'open "%s"\nsave label.eps\npdf label.pdf\nget pTNm\nquit\n' "$template" |
          timeout 300 vrx --send - 2>&1)
expected=$(printf 'True\nTrue\nTrue\nEAN-13\nTrue')
[ "$replies" = "$expected" ] || fail "the script got: $replies (log: $(cat "$XDG_RUNTIME_DIR"/vrx-*.log 2>/dev/null))"
grep -q '%%vrx ' "$scratch/out/label.eps" 2>/dev/null || fail "label.eps is not a VRX document"
[ "$(head -c 5 "$scratch/out/label.pdf" 2>/dev/null)" = "%PDF-" ] || fail "label.pdf is not a PDF"

# The entry as the desktop's own checker reads it: no error, no warning, no hint.
if ! command -v desktop-file-validate >/dev/null; then
    [ $status -eq 0 ] && echo "skipped: desktop-file-validate (desktop-file-utils) is not installed; the rest passed" &&
        exit 77
elif ! said=$(desktop-file-validate "$entry" 2>&1) || [ -n "$said" ]; then
    fail "desktop-file-validate: $said"
fi

# The uninstall target's way takes back every file and the cache's entry.
timeout 60 vrx --send quit >/dev/null 2>&1
if ! "$cmake" -DRECORD="$VRX_UNINSTALL_RECORD" -P "$(dirname "$0")/../../cmake/VrxUninstall.cmake" \
        >"$scratch/uninstall.log" 2>&1; then
    cat "$scratch/uninstall.log"
    fail "the uninstall failed"
fi
left=$(find "$prefix" -not -type d)
[ -z "$left" ] || fail "the uninstall left: $left"
[ ! -e "$prefix/lib/vrx" ] || fail "the uninstall left the program's folder"
[ $status -eq 0 ] && echo "ok: installed in $prefix, ran headless from the PATH, the entry is valid, uninstalled"
exit $status
