#!/bin/bash
# Builds Velmora (the 32-bit release and the x86_64 build) and starts the x86_64
# Velmora.exe under wine64 with code page 936. With no display it starts a
# private Xvfb, saves a screenshot and says where.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh || exit 1
for preset in win32-release win64; do
    { cmake --preset $preset >/dev/null && cmake --build --preset $preset; } || exit 1
done
exe=build/win64/app/Velmora.exe
if [ ! -f "$exe" ]; then
    echo "velmora: built; the window does not exist yet, so there is nothing to start"
    exit 0
fi
source scripts/wine-env.sh
velmora_ensure_prefix run
if [ -z "${DISPLAY:-}" ]; then
    display=:$((90 + RANDOM % 9))
    Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    export DISPLAY=$display
    "$WINESERVER" -k 2>/dev/null; sleep 0.5
    velmora_wine "$exe" >/dev/null 2>&1 &
    app=$!
    wid=$(timeout 60 xdotool search --sync --class Velmora.exe | head -1)
    sleep 1
    shot=$PWD/build/velmora-screenshot.png
    if [ -n "$wid" ]; then import -display $display -window root "$shot"; fi
    echo "velmora: no display here, so Velmora ran on a private Xvfb ($display); screenshot: $shot"
    "$WINESERVER" -k 2>/dev/null
    wait $app 2>/dev/null
    exit 0
fi
"$WINESERVER" -k 2>/dev/null
velmora_wine "$exe"
