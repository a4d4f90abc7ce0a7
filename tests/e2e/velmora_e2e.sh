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
# platform's robots none; paste a group's two-line invitation into the group
# number box and open its page; paste today's member table copied whole before its
# list had loaded (answer the question No, then Yes), copied complete (and
# the extract button pressed again: nothing added, a message), and copied
# without rows; a partial copy with the whole copy pasted beside it,
# and a list with a heading and numbered lines; a search's result under the
# group's count (nothing asked), and a list of QQ: labels; a chat's exported
# history and a list under a line of words; then Esc. Checks the address the shell handed over,
# the clipboard, the confirmation boxes and the exit code.
# Usage: velmora_e2e.sh PATH/TO/Velmora.exe [LOCALE]
# LOCALE picks the system code page (default zh_CN.UTF-8, code page 936).
set -uo pipefail
exe=$(realpath "$1")
export VELMORA_LOCALE=${2:-zh_CN.UTF-8}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
velmora_ensure_prefix e2e || exit 1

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

# The one message box that comes up: its window id, or nothing within 5 s.
find_box() {
    local w g
    for _ in $(seq 50); do
        for w in $(xdotool search --onlyvisible --class velmora.exe 2>/dev/null | grep -v "^$wid$"); do
            g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
            [ "${g%x*}" -gt 60 ] 2>/dev/null && { echo "$w"; return; }
        done
        sleep 0.1
    done
}

# Waits for the message box, saves a screenshot NAME.png and presses KEY on
# it (Return: its default button; y: Yes).
answer_box() {  # KEY NAME
    local box
    box=$(find_box)
    [ -n "$box" ] || fail "no message box ($2)"
    import -display "$DISPLAY" -window root "$shots/$2.png"
    xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key "$1"
    sleep 0.5
}

# Double-clicks the output box and presses Enter on the message box that comes up.
copy_output() {
    at 290 60 click --repeat 2 --delay 80 1
    answer_box Return confirmation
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

# A group's invitation copied from a chat, two lines, pasted into the group
# number box in place of what it held: the box gets the group number, and the
# group's page opens.
copy_in_browser $'群聊：阳光读书会\n群号：208695884'
at 140 23 click 1
xdotool key ctrl+a ctrl+v
sleep 0.3
at 110 60 click 1
for _ in $(seq 50); do [ "$(wc -l <"$VELMORA_URL_LOG" 2>/dev/null)" -ge 2 ] && break; sleep 0.1; done
[ "$(tail -1 "$VELMORA_URL_LOG" 2>/dev/null)" = "https://qun.qq.com/member.html#gid=208695884" ] ||
    fail "shell got '$(cat "$VELMORA_URL_LOG" 2>/dev/null)' for the pasted invitation"

# Copies the text in the browser, clicks in the paste box, presses KEYS
# there, then Ctrl+V, then clicks the extract button.
paste_with() {  # KEYS TEXT (with LF line ends)
    copy_in_browser "$2"
    at 108 124 click 1
    xdotool key "$1" ctrl+v
    sleep 0.3
    at 109 165 click 1
    sleep 0.5
}
# Pastes as the instructions say: Ctrl+A first, so the new copy replaces what
# the box held.
paste_page() { paste_with ctrl+a "$1"; }
# Pastes beside what the box holds, as a user who forgets Ctrl+A does.
paste_beside() { paste_with ctrl+End "$1"; }

# What the user copied stays on the clipboard when the output box is still
# empty: a double-click there copies nothing and says so.
copy_in_browser 'copied in the browser'
copy_output
expect_clipboard 'copied in the browser'

# Nicknames with look-alike digits and characters outside code page 936 give
# no address of their own.
paste_page $'ᴸᵉᵛᵉˡ(²³¹²³) 小(₁₂₃₄₅) 阿(٣٣٣٣٣) 𝐌(𝟏𝟐𝟑𝟒𝟓) 😀𠮷 群成员 甲(12345) 管理员\n乙(45678) 成员\n'
copy_output
expect_clipboard $'12345@qq.com\n45678@qq.com\n'

# Right after the confirmation, the next click is the extract button's: the
# lines come again, without a click anywhere else first.
at 109 165 click 1
sleep 0.5
copy_output
expect_clipboard $'12345@qq.com\n45678@qq.com\n12345@qq.com\n45678@qq.com\n'

# A copy of today's member table, the platform's robots among its members:
# the members' own numbers alone, in page order, not the robots, nor the
# bracketed digits in the nicknames, cards and level cell, nor those of the
# page pasted before. The copy is box 3's whole text, so the clipboard shows
# what box 3 holds.
paste_page $'\t1\t\n小明(88888)\t\n班长(3)\n123456789\t男\t4年\t2020/08/26\t12(340)\t2020/08/27\t\n31\t\nQ群管家\t\n2854196310\t未知\t3年\t2020/08/27\t2020/08/27\t\n2\t\n7\t\n987654321\t未知\t3年\t2020/08/27\t2020/08/27\t\n32\t\nQQ官方\t\n2854196320\t未知\t3年\t2020/08/27\t2020/08/27\t\n'
copy_output
expect_clipboard $'12345@qq.com\n45678@qq.com\n12345@qq.com\n45678@qq.com\n123456789@qq.com\n987654321@qq.com\n'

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

# Today's member table copied whole, with its count line: the user's own
# number in the top bar, the groups in the selector and label-like nicknames
# give nothing. A copy made before the list had loaded (three rows of twelve)
# asks first: No adds nothing, Yes adds the three. A complete copy asks
# nothing. A copy without rows adds nothing and says so.
table_top=$'首页\n群订阅号\n小王(1234567890)\n[退出]\n|\n反馈\n读书会(123456789) [切换QQ群]\n摄影群(987654321)\n'
table_top+=$'群成员人数: 12/500  添加成员  设置管理员  删除成员 \n搜索关键词\n更多筛选\n'
table_top+=$'\t\t成员\t群名片\tQQ号\t性别\t\nQ龄\t\n入群时间\t\n最后发言\t\n'
table_rows() {  # COUNT [BASE]: the first COUNT rows of the twelve, numbered from BASE
    local i nick card base=${2:-300000000}
    for i in $(seq "$1"); do
        nick="成员$i" card=
        [ "$i" = 2 ] && nick='QQ:88886666'
        [ "$i" = 3 ] && nick=12345678 card=$'男\n'
        [ "$i" = 5 ] && card=$'QQ:99990000 代购\n'
        printf '%s\t\n%s\t\n%s%s\t女\t%s年\t2016/04/29\t2026/12/01\t\n' "$i" "$nick" "$card" $((base + i)) "$i"
    done
}
table_addresses() {  # COUNT [BASE]
    local i base=${2:-300000000}
    for i in $(seq "$1"); do printf '%s@qq.com\n' $((base + i)); done
}
at 290 60 click 1
xdotool key ctrl+a Delete
sleep 0.3
partial=$table_top$(table_rows 3)$'\n'
paste_page "$partial"
answer_box Return question-no
copy_output
expect_clipboard "$partial"
paste_page "$partial"
answer_box y question-yes
copy_output
want=$(table_addresses 3)$'\n'
expect_clipboard "$want"
# The whole copy then: the three are in the output box already, the other
# nine are added, and the user is told (a message, no question). The extract
# button pressed again on the same copy: every address is there, nothing is
# added, and the user is told.
paste_page "$table_top$(table_rows 12)"$'\n'
answer_box Return rest-added
copy_output
want=$(table_addresses 12)$'\n'
expect_clipboard "$want"
at 109 165 click 1
answer_box Return held-already
copy_output
expect_clipboard "$want"
paste_page "$table_top"
answer_box Return no-member-list
copy_output
expect_clipboard "$want"

# A copy short of members answered No, then the whole copy pasted beside it
# instead of in its place: each member once, and nothing asked. Then a list
# kept by hand, under a heading, with numbered lines.
at 290 60 click 1
xdotool key ctrl+a Delete
sleep 0.3
paste_page "$partial"
answer_box Return beside-question-no
paste_beside "$table_top$(table_rows 12)"$'\n'
[ -z "$(find_box)" ] || fail "the whole copy beside the partial one asked something"
copy_output
want=$(table_addresses 12)$'\n'
expect_clipboard "$want"
paste_page $'QQ号码\n1. 400000001\n2、400000002\n3) 400000003\n'
copy_output
want+=$'400000001@qq.com\n400000002@qq.com\n400000003@qq.com\n'
expect_clipboard "$want"

# A search's result copied with the group's count above it: the copy is
# compared with the result's own count, so nothing is asked, and it gives
# its members. Then a list kept as QQ: labels, one a line: every line.
search=$'首页\n群应用\n[退出]\n群成员人数：200/500\n搜索结果：3人\t返回全员列表\n'
search+=$'\t\t成员\t群名片\tQQ号\t性别\t\nQ龄\t\n入群时间\t\n最后发言\t\n'
paste_page "$search$(table_rows 3 310000000)"$'\n'
[ -z "$(find_box)" ] || fail "a search's result asked something"
copy_output
want+=$(table_addresses 3 310000000)$'\n'
expect_clipboard "$want"
paste_page $'QQ:400000004\nQQ:400000005\nQQ:400000006\n'
copy_output
want+=$'400000004@qq.com\n400000005@qq.com\n400000006@qq.com\n'
expect_clipboard "$want"

# A chat's history as QQ exports it: each sender once, in first-seen order,
# not the system account nor a number in a message's text, a sender shown by
# mail address too. Then a list under a line of words, with a closing word.
chat=$'消息记录（此消息记录为文本格式，不支持重新导入）\n\n'
chat+=$'================================================================\n消息对象:阳光读书会\n'
chat+=$'================================================================\n\n'
chat+=$'2026-12-01 08:07:13 Lucky杨(212465028)\n大家早上好，书单编号 20261201\n\n'
chat+=$'2026-12-01 08:12:00 系统消息(10000)\n小鱼 加入了本群\n\n'
chat+=$'2026-12-01 08:15:00 Lucky杨(212465028)\n欢迎\n\n'
chat+=$'2026-12-01 08:16:00 子涵妈妈<1616005825@qq.com>\n收到\n'
paste_page "$chat"
[ -z "$(find_box)" ] || fail "a chat export said something"
copy_output
want+=$'212465028@qq.com\n1616005825@qq.com\n'
expect_clipboard "$want"
paste_page $'读书会秋季名单\n400000007\n400000008\n以上\n'
[ -z "$(find_box)" ] || fail "a list under a line of words said something"
copy_output
want+=$'400000007@qq.com\n400000008@qq.com\n'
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
