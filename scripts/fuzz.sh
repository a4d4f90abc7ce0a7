#!/bin/bash
# Runs one fuzzer for a while: scripts/fuzz.sh text|engine|paste [SECONDS] (default 600).
# New inputs collect in build/native-fuzz/fuzz-work/NAME; the committed seeds in
# tests/fuzz/corpus/NAME are read too. A finding is written as crash-* or
# timeout-* in the current folder, with the fuzzer's report.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
name=${1:?text, engine or paste}
seconds=${2:-600}
scripts/setup.sh || exit 1
source scripts/build.sh
velmora_build native-fuzz || exit 1
work=build/native-fuzz/fuzz-work/$name
mkdir -p "$work"
exec build/native-fuzz/tests/fuzz/${name}_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" "tests/fuzz/corpus/$name"
