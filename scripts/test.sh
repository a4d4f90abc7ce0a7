#!/bin/bash
# Builds every target and runs every test: the portable code natively under
# AddressSanitizer and UBSan, the fuzzers briefly on their seed corpus, then
# everything on the x86_64 build under wine64 and on the 32-bit build under
# 32-bit Wine and qemu, then the release check (both release exes rebuild
# byte for byte and carry no debug sections), the package command signing
# with a throwaway certificate, and last the release zips as unzip tools read
# them.
#
#   scripts/test.sh           every test (CI runs this)
#   scripts/test.sh --quick   for the edit-build-test loop: the native run and
#                             the x86_64 suites under code page 936, without
#                             the runs under other code pages, scalings,
#                             themes and drivers, the fuzzers, the 32-bit
#                             build, the release check and the signing
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
quick=false
case ${1:-} in
--quick) quick=true ;;
"") ;;
*) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/setup.sh || exit 1
source scripts/build.sh

step() { echo "== $*"; }
failed=0

# A clean run needs about 3.5 GB (see the README); with less free, say so
# before the first write error does it in some test's log.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ -n "$free_kb" ] && [ "$free_kb" -lt $((3500 * 1024)) ]; then
    echo "velmora: only $((free_kb / 1024)) MB free here; a run from a clean checkout needs about 3.5 GB" \
        "(the Wine prefixes under .wine/ and the builds), so tests may fail for lack of disk" >&2
fi

step "native build with sanitizers"
velmora_build native-sanitize || exit 1
ctest --preset native-sanitize || failed=1

if $quick; then
    step "x86_64 build, tests under wine64 (code page 936 only)"
    velmora_build win64 || exit 1
    ctest --preset win64 -LE variant || failed=1
    exit $failed
fi

step "fuzzers, a short run each on the seed corpus"
velmora_build native-fuzz || exit 1
ctest --preset native-fuzz || failed=1

step "x86_64 build, tests under wine64"
velmora_build win64 || exit 1
ctest --preset win64 || failed=1

step "32-bit build (the release as compiled), tests under 32-bit Wine and qemu"
velmora_build win32 || exit 1
ctest --preset win32 || failed=1

step "release exes: reproducible, no debug sections"
scripts/check-release.sh || failed=1

step "release package: signed with a throwaway certificate, and its failures"
tests/package_signing_test.sh || failed=1

step "release zips: the same bytes twice, the instructions' name in every unzip tool"
tests/package_zip_test.sh || failed=1

exit $failed
