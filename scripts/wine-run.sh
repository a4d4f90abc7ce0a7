#!/bin/bash
# Runs a Windows program of ours under wine64 in one of the project's prefixes.
# Usage: wine-run.sh PROGRAM.exe [ARGS...]   (prefix from VELMORA_PREFIX, default "test";
# the system code page from VELMORA_LOCALE, default zh_CN.UTF-8 for 936)
# ctest uses it as the emulator for every test executable.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
name=${VELMORA_PREFIX:-test}
# The window tests check the theme's colours: default ones, but in the prefix
# made with a contrast theme's.
export VELMORA_EXPECTED_COLOURS=${VELMORA_EXPECTED_COLOURS:-default}
velmora_ensure_prefix "$name" || exit 1
# Headless (Wine's null driver) but in the prefixes made for a display.
case $name in run | e2e | x11) ;; *) unset DISPLAY ;; esac
# Wine's helper processes outlive the program; if they inherit ctest's pipes,
# ctest waits for them. So the output goes through a file.
log=$(mktemp)
velmora_wine "$@" >"$log" 2>&1
rc=$?
grep -a -v -e 'syswow64\\rundll32.exe' -e 'Could not create tray window' -e '^wine: configuration in' "$log"
rm -f "$log"
exit $rc
