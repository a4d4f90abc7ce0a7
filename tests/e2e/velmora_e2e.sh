#!/bin/bash
# The real Velmora.exe driven as a user would, on a private Xvfb: type a group
# number and open its page; double-click the still empty output box, which
# must leave the clipboard as it was; paste a member page (nicknames with
# decorative characters among them) and extract, double-click to copy,
# extract again right after the confirmation, copy again; paste a copy of
# today's member table (robots among its members) in its place, extract and
# copy; empty the output box and paste five pages of the management page one
# after the other as the instructions say (click in the paste box, Ctrl+A,
# Ctrl+V, the extract button), which must give each member once and the
# platform's robots none; then Esc. Checks the address the shell handed over,
# the clipboard, the confirmation boxes and the exit code.
# Usage: velmora_e2e.sh PATH/TO/Velmora.exe [LOCALE]
# LOCALE picks the system code page (default zh_CN.UTF-8, code page 936).
set -uo pipefail
exe=$(realpath "$1")
export VELMORA_LOCALE=${2:-zh_CN.UTF-8}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
velmora_ensure_prefix e2e

fail() { echo "FAIL: $*"; [ -n "${shots:-}" ] && import -display "$DISPLAY" -window root "$shots/failure.png" 2>/dev/null && echo "screenshot: $shots/failure.png"; exit 1; }

velmora_start_xvfb || exit 1
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    "$WINESERVER" -k 2>/dev/null
    velmora_stop_xvfb
}
trap cleanup EXIT
shots=$(dirname "$exe")/e2e-$VELMORA_LOCALE; mkdir -p "$shots"
"$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null
rm -f "$VELMORA_URL_LOG"

velmora_wine "$exe" >/dev/null 2>&1 &
app=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velmora$' | head -1)
[ -n "$wid" ] || fail "no window titled Velmora"
sleep 0.5
# The X window includes Wine's frame: find the client area's offset from the
# window's outer size (375 x 220) and its client size (369 x 191 or so).
eval "$(xdotool getwindowgeometry --shell "$wid")"
dx=$(( (WIDTH - 375) / 2 + 3 )); dy=$(( HEIGHT - 220 + 23 ))
at() { local x=$1 y=$2; shift 2; xdotool mousemove --window "$wid" $((dx + x)) $((dy + y)) "$@"; sleep 0.3; }

# Double-clicks the output box, checks that a message box comes up and presses Enter on it.
copy_output() {
    at 290 60 click --repeat 2 --delay 80 1
    box=
    for _ in $(seq 50); do
        box=$(xdotool search --onlyvisible --class velmora.exe 2>/dev/null | grep -v "^$wid$" | while read -r w; do
            g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p'); [ "${g%x*}" -gt 60 ] 2>/dev/null && echo "$w"; done | head -1)
        [ -n "$box" ] && break; sleep 0.1
    done
    [ -n "$box" ] || fail "no message box"
    import -display "$DISPLAY" -window root "$shots/confirmation.png"
    xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key Return
    sleep 0.5
}

# Wine turns CR LF into LF when it hands text to X; the exact CF_TEXT bytes are
# checked by the in-process clipboard tests.
expect_clipboard() {  # the expected text, with LF line ends
    local want clip
    want=$(printf '%s' "$1" | od -An -c | tr -s ' ')
    for _ in $(seq 25); do
        clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | od -An -c | tr -s ' ')
        [ "$clip" = "$want" ] && return 0
        sleep 0.2
    done
    fail "clipboard holds:$clip"
}

at 140 23 click 1
xdotool type --delay 40 "12a345"
sleep 0.3
at 110 60 click 1
for _ in $(seq 50); do [ -s "$VELMORA_URL_LOG" ] && break; sleep 0.1; done
[ "$(cat "$VELMORA_URL_LOG" 2>/dev/null)" = "https://qun.qq.com/member.html#gid=12345" ] ||
    fail "shell got '$(cat "$VELMORA_URL_LOG" 2>/dev/null)'"

# Puts text on the clipboard, as copying it in the browser does.
copy_in_browser() {  # the copied text, with LF line ends
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    sleep 0.5
}

# Pastes as the instructions say: click in the paste box, Ctrl+A, Ctrl+V
# (the new copy replaces what the box held), then the extract button.
paste_page() {  # the copied text, with LF line ends
    copy_in_browser "$1"
    at 108 124 click 1
    xdotool key ctrl+a ctrl+v
    sleep 0.3
    at 109 165 click 1
    sleep 0.5
}

# What the user copied stays on the clipboard when the output box is still
# empty: a double-click there copies nothing and says so.
copy_in_browser 'copied in the browser'
copy_output
expect_clipboard 'copied in the browser'

# Nicknames with look-alike digits and characters outside code page 936 give
# no address of their own.
paste_page $'ᴸᵉᵛᵉˡ(²³¹) 小(₁₂) 阿(٣) 𝐌(𝟏𝟐) 😀𠮷 群成员 甲(123) 管理员\n乙(456) 成员\n'
copy_output
expect_clipboard $'123@qq.com\n456@qq.com\n'

# Right after the confirmation, the next click is the extract button's: the
# lines come again, without a click anywhere else first.
at 109 165 click 1
sleep 0.5
copy_output
expect_clipboard $'123@qq.com\n456@qq.com\n123@qq.com\n456@qq.com\n'

# A copy of today's member table, the platform's robots among its members:
# the members' own numbers alone, in page order, not the robots, nor the
# bracketed digits in the nicknames, cards and level cell, nor those of the
# page pasted before. The copy is box 3's whole text, so the clipboard shows
# what box 3 holds.
paste_page $'\t1\t\n小明(88888)\t\n班长(3)\n123456789\t男\t4年\t2020/08/26\t12(340)\t2020/08/27\t\n31\t\nQ群管家\t\n2854196310\t未知\t3年\t2020/08/27\t2020/08/27\t\n2\t\n7\t\n987654321\t未知\t3年\t2020/08/27\t2020/08/27\t\n32\t\nQQ官方\t\n2854196320\t未知\t3年\t2020/08/27\t2020/08/27\t\n'
copy_output
expect_clipboard $'123@qq.com\n456@qq.com\n123@qq.com\n456@qq.com\n123456789@qq.com\n987654321@qq.com\n'

# The management page, ten members a page, five pages one after the other as
# the instructions say, into an output box the user emptied first (click,
# Ctrl+A, Delete): each member once, in order, and no robot.
at 290 60 click 1
xdotool key ctrl+a Delete
sleep 0.3
want=
for page in 1 2 3 4 5; do
    copied=$'群管理\n我的读书会(1942965373)\n成员\t群名片\t身份\t入群时间\t最后发言\n'
    for i in $(seq 10); do
        number=$((100000000 + page * 1000 + i))
        copied+="昵称${i}(8888${i})"$'\n'"QQ:${number}"$'\t群名片(3)\t成员\t2020-08-26\t2026-12-01\n'
        want+="${number}@qq.com"$'\n'
    done
    [ "$page" = 3 ] && copied+=$'Q群管家\nQQ：2854196310\t\t成员\t2020-08-27\t2020-08-27\n'
    copied+="共 51 人(第 ${page} 页)"
    paste_page "$copied"
done
copy_output
expect_clipboard "$want"

# Without a window manager nothing reactivates the window once the box is gone:
# a click on a label does, as it would for a user.
at 20 20 click 1
xdotool key Escape
timeout 20 tail --pid="$app" -f /dev/null
kill -0 "$app" 2>/dev/null && fail "Esc did not close the window"
wait "$app"; rc=$?; app=
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "1 passed, 0 failed"
