# Sourced by the project's scripts: the project's own Wine prefixes and the
# environment every Windows program of ours runs in (code page 936, quiet Wine).
#
# Prefixes live under .wine/ in the checkout, one per use, because a wineserver
# keeps the graphics driver it started with:
#   test  headless (null driver), for the in-process tests run by ctest
#   e2e   for the real exe under a private Xvfb in the end-to-end test
#   run   for the user, on their display, with their real browser
#   run-dpiN  a run at N DPI, for a look at the scaled window (browser recorded)
#   dpiN  headless like test, with the display scaled to N DPI (LogPixels)
#   cpN   headless like test, for the runs under another system code page
#   x11   for in-process tests that need Wine's X11 driver (on a private Xvfb)
# In test and e2e, the shell's browser is a recorder that appends every address
# to url.log in the prefix, so no test ever reaches a real browser.

VELMORA_ROOT=${VELMORA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
WINE64=/usr/lib/wine/wine64
# Code page 936 comes from this locale alone (no generated glibc locale needed);
# it is given to Wine's processes only, so the shell does not try to load it.
# VELMORA_LOCALE picks another system code page for a run: en_US.UTF-8 gives
# 1252, zh_TW.UTF-8 950, ja_JP.UTF-8 932.
velmora_wine() { env LC_ALL="${VELMORA_LOCALE:-zh_CN.UTF-8}" "$WINE64" "$@"; }
WINESERVER=/usr/lib/wine/wineserver

velmora_wine_env() {  # NAME
    export WINEPREFIX="$VELMORA_ROOT/.wine/$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export VELMORA_URL_LOG="$WINEPREFIX/url.log"
}

# Creates the prefix once (under a lock, since ctest runs tests in parallel).
velmora_ensure_prefix() {  # NAME
    local name=$1
    velmora_wine_env "$name"
    mkdir -p "$VELMORA_ROOT/.wine"
    [ -f "$WINEPREFIX/.velmora-ready" ] && return 0
    (
        flock 9
        [ -f "$WINEPREFIX/.velmora-ready" ] && exit 0
        rm -rf "$WINEPREFIX"
        echo "velmora: creating the Wine prefix $WINEPREFIX" >&2
        velmora_wine wineboot -u >/dev/null 2>&1
        velmora_wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d 'x11,null' /f >/dev/null 2>&1
        velmora_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        if [[ $name =~ (^|-)dpi([0-9]+)$ ]]; then
            velmora_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${BASH_REMATCH[2]}" /f >/dev/null 2>&1
        fi
        if [[ $name != run* ]]; then
            printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' "$WINEPREFIX/url.log" >"$WINEPREFIX/record-url.sh"
            chmod +x "$WINEPREFIX/record-url.sh"
            velmora_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$WINEPREFIX/record-url.sh" /f >/dev/null 2>&1
        fi
        "$WINESERVER" -w
        touch "$WINEPREFIX/.velmora-ready"
    ) 9>"$VELMORA_ROOT/.wine/$name.lock"
}

# Starts a private Xvfb on a free display, waits until it answers and exports
# DISPLAY; VELMORA_XVFB_PID is its process, for velmora_stop_xvfb.
velmora_start_xvfb() {
    local n display=
    for n in $(seq 90 140); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
    done
    [ -n "$display" ] || { echo "velmora: no free X display" >&2; return 1; }
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    VELMORA_XVFB_PID=$!
    export DISPLAY=$display
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$VELMORA_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "velmora: Xvfb on $display did not answer" >&2
    return 1
}

velmora_stop_xvfb() {
    [ -n "${VELMORA_XVFB_PID:-}" ] && kill "$VELMORA_XVFB_PID" 2>/dev/null
    VELMORA_XVFB_PID=
}
