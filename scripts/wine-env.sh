# Sourced by the project's scripts: the project's own Wine prefixes and the
# environment every Windows program of ours runs in (code page 936, quiet Wine).
#
# Prefixes live under .wine/ in the checkout, one per use, because a wineserver
# keeps the graphics driver it started with:
#   test  headless (null driver), for the in-process tests run by ctest
#   e2e   for the real exe under a private Xvfb in the end-to-end test
#   run   for the user, on their display, with their real browser
#   run-dpiN, run-contrast, run-dpiN-contrast  a run at N DPI or with a
#         contrast theme, for a look at the window (your browser, as in run)
#   dpiN  headless like test, with the display scaled to N DPI (LogPixels)
#   cpN   headless like test, for the runs under another system code page
#   contrast  headless like test, with a contrast theme's system colours
#   x11   for in-process tests that need Wine's X11 driver (on a private Xvfb)
# In test and e2e, the shell's browser is a recorder that appends every address
# to url.log in the prefix, so no test ever reaches a real browser.

VELMORA_ROOT=${VELMORA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
WINE64=/usr/lib/wine/wine64
# Code page 936 comes from this locale alone (no generated glibc locale needed);
# it is given to Wine's processes only, so the shell does not try to load it.
# VELMORA_LOCALE picks another system code page for a run: en_US.UTF-8 gives
# 1252, zh_TW.UTF-8 950, ja_JP.UTF-8 932.
#
# VELMORA_BITS=32 runs our 32-bit programs: Debian's 32-bit Wine under qemu's
# user-mode emulator (this kernel runs no 32-bit code itself). The emulator is
# registered for i386 programs in a private user and mount namespace of each
# run only, never for the whole machine; the prefixes are separate ones
# (NAME-32), made through the same path so that they get their 32-bit half.
velmora_wine() {
    local locale=${VELMORA_LOCALE:-zh_CN.UTF-8}
    if [ "${VELMORA_BITS:-64}" = 32 ]; then
        env LC_ALL="$locale" unshare --user --map-root-user --mount --propagation private /bin/sh -c '
            mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || exit 125
            printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F" \
                >/proc/sys/fs/binfmt_misc/register || exit 125
            exec /usr/lib/wine/wine "$@"' velmora-run32 "$@"
    else
        env LC_ALL="$locale" "$WINE64" "$@"
    fi
}
WINESERVER=/usr/lib/wine/wineserver

# The folder of the prefix NAME for the build VELMORA_BITS picks.
velmora_prefix_dir() {  # NAME
    local suffix=
    [ "${VELMORA_BITS:-64}" = 32 ] && suffix=-32
    printf '%s\n' "$VELMORA_ROOT/.wine/$1$suffix"
}

velmora_wine_env() {  # NAME
    WINEPREFIX=$(velmora_prefix_dir "$1")
    export WINEPREFIX
    export WINEDEBUG=-all
    # No Mono or Gecko prompts, and no debugger: a Wine helper that crashes
    # (it happens to 32-bit ones under the emulator) must not leave a debugger
    # waiting forever. A test may add overrides of its own.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d${VELMORA_DLL_OVERRIDES:+;$VELMORA_DLL_OVERRIDES}"
    export VELMORA_URL_LOG="$WINEPREFIX/url.log"
}

# Every prefix is a copy of one base prefix per build (base, base-32), which
# alone is booted by wineboot: a booted prefix is over a gigabyte, nearly all
# of it the DLLs and programs Wine installs into it. The copies share those
# files with the base as hard links (Wine only reads them) and get files of
# their own for everything Wine may rewrite in place: the registry, ini files,
# the user's folders. So a dozen prefixes take little more disk than one, and
# a new one is ready in seconds instead of a boot.
velmora_shared_file() {  # PATH: one of the files Wine installs and only reads
    case ${1,,} in
    *.dll | *.exe | *.drv | *.sys | *.ocx | *.tlb | *.acm | *.cpl | *.ax | *.ds | *.nls | *.ttf | *.fon | *.msstyles | *.com | *.vxd | *.mui) return 0 ;;
    esac
    return 1
}

velmora_prefix_failed() {  # WHAT
    echo "velmora: $1 (the prefix is left unfinished and made again next time)" >&2
    df -h "$VELMORA_ROOT/.wine" >&2 2>/dev/null
    return 1
}

velmora_ensure_base_prefix() {  # FOLDER
    local base=$1
    [ -f "$base/.velmora-ready" ] && return 0
    (
        flock 9
        [ -f "$base/.velmora-ready" ] && exit 0
        export WINEPREFIX=$base
        # Booted under code page 936 whichever run comes first; a copy runs
        # under its own run's locale.
        export VELMORA_LOCALE=zh_CN.UTF-8
        rm -rf "$base"
        echo "velmora: creating the Wine prefix $base" >&2
        velmora_wine wineboot -u >/dev/null 2>&1 ||
            velmora_prefix_failed "wineboot failed in $base" || exit 1
        velmora_wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d 'x11,null' /f >/dev/null 2>&1 &&
            velmora_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
            velmora_prefix_failed "could not set the graphics driver in $base" || exit 1
        "$WINESERVER" -w
        [ -s "$base/system.reg" ] && [ -s "$base/user.reg" ] ||
            velmora_prefix_failed "Wine wrote no registry in $base" || exit 1
        touch "$base/.velmora-ready" || exit 1
    ) 9>"$base.lock"
}

# Makes the prefix NAME once (under a lock, since ctest runs tests in
# parallel): a copy of the base with NAME's own settings. Fails, leaving no
# finished prefix behind, where Wine or the disk does.
velmora_ensure_prefix() {  # NAME
    local name=$1
    velmora_wine_env "$name"
    mkdir -p "$VELMORA_ROOT/.wine" || return 1
    [ -f "$WINEPREFIX/.velmora-ready" ] && return 0
    local base
    base=$(velmora_prefix_dir base)
    velmora_ensure_base_prefix "$base" || return 1
    (
        flock 9
        [ -f "$WINEPREFIX/.velmora-ready" ] && exit 0
        rm -rf "$WINEPREFIX"
        echo "velmora: creating the Wine prefix $WINEPREFIX" >&2
        mkdir "$WINEPREFIX" && cp -a --link "$base/." "$WINEPREFIX/" &&
            rm -f "$WINEPREFIX/.velmora-ready" ||
            velmora_prefix_failed "could not copy $base to $WINEPREFIX" || exit 1
        local file
        while IFS= read -r -d '' file; do
            velmora_shared_file "$file" && continue
            cp -p "$file" "$file.velmora-copy" && mv -f "$file.velmora-copy" "$file" ||
                velmora_prefix_failed "could not copy $file" || exit 1
        done < <(find "$WINEPREFIX" -type f -print0)
        set_value() {  # KEY NAME [reg add's options...]
            velmora_wine reg add "$1" /v "$2" "${@:3}" /f >/dev/null 2>&1 ||
                velmora_prefix_failed "could not set $1\\$2 in $WINEPREFIX"
        }
        if [[ $name =~ (^|-)dpi([0-9]+)(-|$) ]]; then
            set_value 'HKCU\Control Panel\Desktop' LogPixels /t REG_DWORD /d "${BASH_REMATCH[2]}" || exit 1
        fi
        if [[ $name =~ (^|-)contrast$ ]]; then
            # Windows' High Contrast Black; Wine reads the colours when its
            # session starts, so they are in place before any test runs.
            local colour
            for colour in ButtonFace="0 0 0" ButtonText="255 255 255" Window="0 0 0" WindowText="255 255 255" \
                Hilight="26 235 255" HilightText="0 0 0" GrayText="63 242 63" WindowFrame="255 255 255" \
                ButtonShadow="128 128 128" ButtonHilight="255 255 255" Background="0 0 0" \
                ActiveCaption="0 0 0" TitleText="255 255 255" Menu="0 0 0" MenuText="255 255 255"; do
                set_value 'HKCU\Control Panel\Colors' "${colour%%=*}" /d "${colour#*=}" || exit 1
            done
        fi
        if [[ $name != run* ]]; then
            printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' "$WINEPREFIX/url.log" >"$WINEPREFIX/record-url.sh" &&
                chmod +x "$WINEPREFIX/record-url.sh" ||
                velmora_prefix_failed "could not write $WINEPREFIX/record-url.sh" || exit 1
            set_value 'HKCU\Software\Wine\WineBrowser' Browsers /d "$WINEPREFIX/record-url.sh" || exit 1
        fi
        "$WINESERVER" -w
        touch "$WINEPREFIX/.velmora-ready" || exit 1
    ) 9>"$WINEPREFIX.lock"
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
