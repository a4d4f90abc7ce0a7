#!/bin/bash
# Builds every target and runs every test: the portable code natively under
# AddressSanitizer and UBSan, the fuzzers briefly on their seed corpus, then
# everything on the x86_64 build under wine64 with code page 936. The 32-bit release is built (warnings as errors) but not
# run: these machines cannot execute 32-bit programs.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh || exit 1

step() { echo "== $*"; }
failed=0

step "native build with sanitizers"
{ cmake --preset native-sanitize >/dev/null && cmake --build --preset native-sanitize; } || exit 1
ctest --preset native-sanitize || failed=1

step "fuzzers, a short run each on the seed corpus"
{ cmake --preset native-fuzz >/dev/null && cmake --build --preset native-fuzz; } || exit 1
ctest --preset native-fuzz || failed=1

step "i686 release build"
{ cmake --preset win32-release >/dev/null && cmake --build --preset win32-release; } || exit 1

step "x86_64 build, tests under wine64"
{ cmake --preset win64 >/dev/null && cmake --build --preset win64; } || exit 1
ctest --preset win64 || failed=1

exit $failed
