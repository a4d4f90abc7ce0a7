#!/bin/bash
# Builds Velmora (the 32-bit release and the x86_64 build) and starts the x86_64
# Velmora.exe under wine64 with code page 936. With no display it starts a
# private Xvfb, saves a screenshot and says where.
#   --dpi N   the display scaled to N DPI (144 is 150 %), in a prefix of its own
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
prefix=run
while [ $# -gt 0 ]; do
    case $1 in
    --dpi) prefix=run-dpi${2:?--dpi takes a number}; shift 2 ;;
    *) echo "usage: scripts/run.sh [--dpi N]" >&2; exit 2 ;;
    esac
done
scripts/setup.sh || exit 1
for preset in win32-release win64; do
    { cmake --preset $preset >/dev/null && cmake --build --preset $preset; } || exit 1
done
exe=build/win64/app/Velmora.exe
source scripts/wine-env.sh
velmora_ensure_prefix "$prefix"
if [ -z "${DISPLAY:-}" ]; then
    velmora_start_xvfb || exit 1
    trap velmora_stop_xvfb EXIT
    "$WINESERVER" -k 2>/dev/null; sleep 0.5
    velmora_wine "$exe" >/dev/null 2>&1 &
    app=$!
    wid=$(timeout 60 xdotool search --sync --class Velmora.exe | head -1)
    sleep 1
    shot=$PWD/build/velmora-screenshot-$prefix.png
    if [ -n "$wid" ]; then import -display "$DISPLAY" -window root "$shot"; fi
    echo "velmora: no display here, so Velmora ran on a private Xvfb ($DISPLAY); screenshot: $shot"
    "$WINESERVER" -k 2>/dev/null
    wait $app 2>/dev/null
    exit 0
fi
"$WINESERVER" -k 2>/dev/null
velmora_wine "$exe"
