#!/bin/bash
# Runs a test program of ours under Wine's X11 driver on a private Xvfb, in the
# x11 prefix: for what the headless driver does not have (input method contexts).
# Usage: run_under_xvfb.sh PROGRAM.exe [ARGS...]
set -uo pipefail
scripts=$(dirname "${BASH_SOURCE[0]}")/../scripts
source "$scripts/wine-env.sh"
velmora_start_xvfb || exit 1
trap 'velmora_wine_env x11; "$WINESERVER" -k 2>/dev/null; velmora_stop_xvfb' EXIT
VELMORA_PREFIX=x11 "$scripts/wine-run.sh" "$@"
