#!/bin/bash
# The extraction benchmark: builds the x86_64 build and runs bench/extract_bench
# under wine64 (headless, code page 936). Prints the table and writes it to
# bench-results/extract.md. Not part of the tests' pass or fail.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh || exit 1
{ cmake --preset win64 >/dev/null && cmake --build --preset win64 --target extract_bench; } || exit 1
mkdir -p bench-results
result="Z:$(pwd | tr / '\\')\\bench-results\\extract.md"
scripts/wine-run.sh build/win64/bench/extract_bench.exe "$result"
