#!/bin/bash
# Builds Velmora (the 32-bit release and the x86_64 build) and starts it under
# Wine with code page 936: the x86_64 build under wine64, or with --32 the
# 32-bit release under 32-bit Wine and qemu. With no display it starts a
# private Xvfb, saves a screenshot and says where.
#   --32      the 32-bit release (the exe users run)
#   --dpi N   the display scaled to N DPI (144 is 150 %), in a prefix of its own
#   --contrast  a contrast theme's colours (High Contrast Black), likewise
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
exe=build/win64/app/Velmora.exe dpi= contrast=
while [ $# -gt 0 ]; do
    case $1 in
    --32) export VELMORA_BITS=32; exe=build/win32-release/app/Velmora.exe; shift ;;
    --dpi) dpi=${2:?--dpi takes a number}; shift 2 ;;
    --contrast) contrast=yes; shift ;;
    *) echo "usage: scripts/run.sh [--32] [--dpi N] [--contrast]" >&2; exit 2 ;;
    esac
done
prefix=run${dpi:+-dpi$dpi}${contrast:+-contrast}
scripts/setup.sh || exit 1
source scripts/build.sh
for preset in win32-release win64; do
    velmora_build "$preset" || exit 1
done
source scripts/wine-env.sh
velmora_ensure_prefix "$prefix" || exit 1
"$WINESERVER" -k 2>/dev/null
if [ -n "${DISPLAY:-}" ]; then
    velmora_wine "$exe"
    exit $?
fi
velmora_start_xvfb || exit 1
trap velmora_stop_xvfb EXIT
velmora_wine "$exe" >/dev/null 2>&1 &
app=$!
wid=$(timeout 90 xdotool search --sync --class Velmora.exe | head -1)
sleep 1
shot=$PWD/build/velmora-screenshot-$prefix${VELMORA_BITS:+-$VELMORA_BITS}.png
if [ -n "$wid" ]; then
    import -display "$DISPLAY" -window root "$shot"
    echo "velmora: no display here, so Velmora ran on a private Xvfb ($DISPLAY); screenshot: $shot"
else
    echo "velmora: no display here; Velmora ran on a private Xvfb ($DISPLAY) but its window did not appear" >&2
fi
"$WINESERVER" -k 2>/dev/null
wait $app 2>/dev/null
[ -n "$wid" ]
