#!/bin/bash
# The extraction benchmark: builds and runs bench/extract_bench headless with
# code page 936, on the x86_64 build under wine64, or with --32 on the 32-bit
# build under 32-bit Wine and qemu (there the ratios count, not the times).
# Prints the table and writes it to bench-results/extract.md (extract-32.md).
# Not part of the tests' pass or fail.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=win64 run=scripts/wine-run.sh result=extract.md
case ${1:-} in
--32) preset=win32 run=scripts/wine-run32.sh result=extract-32.md ;;
"") ;;
*) echo "usage: scripts/bench.sh [--32]" >&2; exit 2 ;;
esac
scripts/setup.sh || exit 1
source scripts/build.sh
velmora_build "$preset" extract_bench || exit 1
mkdir -p bench-results
"$run" "build/$preset/bench/extract_bench.exe" "Z:$(pwd | tr / '\\')\\bench-results\\$result"
