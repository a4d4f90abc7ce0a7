#!/bin/bash
# Shakes the test suites that share a Wine prefix out on purpose: runs every
# one of them (ctest's label wine_prefix) together, two at a time as the test
# command's ctest schedules them, round after round, and stops at the first
# round with a failure. Nothing is run again to pass: a failure ends it.
#
#   scripts/shake-suites.sh [--32] [ROUNDS]   the x86_64 build (--32: the
#                                             32-bit one); 5 rounds by default
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=win64
rounds=5
for arg in "$@"; do
    case $arg in
    --32) preset=win32 ;;
    *[!0-9]* | "") echo "usage: scripts/shake-suites.sh [--32] [ROUNDS]" >&2; exit 2 ;;
    *) rounds=$arg ;;
    esac
done
scripts/setup.sh || exit 1
source scripts/build.sh
velmora_build "$preset" >/dev/null || exit 1

for round in $(seq "$rounds"); do
    echo "== round $round of $rounds ($preset)"
    start=$SECONDS
    if ! ctest --preset "$preset" -L wine_prefix; then
        echo "shake-suites: round $round of $rounds failed ($preset)"
        exit 1
    fi
    echo "== round $round passed in $((SECONDS - start)) s"
done
echo "shake-suites: $rounds rounds in a row passed ($preset)"
