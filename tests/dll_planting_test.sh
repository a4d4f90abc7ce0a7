#!/bin/bash
# A DLL planted beside the exe, named like a system DLL that is loaded on
# demand, must never be loaded once the program has restricted its DLL search.
# The probe runs the three moves, then loads that system DLL by name; Wine is
# told to prefer a native copy of it. Without the restriction the planted DLL
# is loaded (so the test can fail); with it, it is not.
# Usage: dll_planting_test.sh PROBE.exe PLANTED.dll
set -uo pipefail
folder=$(mktemp -d "$(dirname "$(realpath "$1")")/planted.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$1" "$folder/probe.exe"
cp "$2" "$folder/dwmapi.dll"
export VELMORA_DLL_OVERRIDES="dwmapi=n,b"
run="$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-run.sh"
failed=0

"$run" "$folder/probe.exe" || { echo "FAIL: the probe did not run"; exit 1; }
if [ -e "$folder/planted-dll-was-loaded" ]; then
    echo "ok: without the restriction the planted DLL is loaded (the test can fail)"
else
    echo "FAIL: the planted DLL was not loaded even without the restriction: this test proves nothing"
    failed=1
fi
rm -f "$folder/planted-dll-was-loaded"

"$run" "$folder/probe.exe" --restrict || { echo "FAIL: the probe did not run"; exit 1; }
if [ -e "$folder/planted-dll-was-loaded" ]; then
    echo "FAIL: the planted DLL was loaded although the search was restricted"
    failed=1
else
    echo "ok: with the restriction the planted DLL is never loaded"
fi
[ $failed -eq 0 ] && echo "2 passed, 0 failed" || echo "1 passed, 1 failed"
exit $failed
