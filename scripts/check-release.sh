#!/bin/bash
# The release exes as users get them: built twice from clean in two different
# folders, each pair must be identical byte for byte, and no exe may carry
# debug sections. Part of the test command.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scratch=$(mktemp -d /tmp/velmora-release.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failed=0
for preset in win32-release win64-release; do
    for n in 1 2; do
        dir="$scratch/build-$n-$RANDOM/$preset"
        { cmake --preset "$preset" -B "$dir" >/dev/null && cmake --build "$dir" --target Velmora >/dev/null; } ||
            { echo "FAIL: $preset did not build in $dir"; exit 1; }
        cp "$dir/app/Velmora.exe" "$scratch/$preset-$n.exe"
    done
    if cmp -s "$scratch/$preset-1.exe" "$scratch/$preset-2.exe"; then
        echo "ok: $preset rebuilds byte for byte ($(stat -c %s "$scratch/$preset-1.exe") bytes)"
    else
        echo "FAIL: $preset differs between two clean builds"; failed=1
    fi
    if objdump -h "$scratch/$preset-1.exe" | grep -c '\.debug' >/dev/null; then
        echo "FAIL: $preset carries debug sections"; failed=1
    fi
done
[ $failed -eq 0 ] && echo "2 passed, 0 failed" || echo "0 passed, 2 failed"
exit $failed
