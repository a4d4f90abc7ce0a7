#!/bin/bash
# What a build on Windows itself (the README's MSYS2 recipe) registers: the
# suites that run on any Windows machine, and none of the tests that need the
# project's Wine prefixes (code page 936 and WoW64 asserted, other code pages,
# scalings and colours, the real exe on Xvfb, a class taken out of the
# registry, a planted DLL). Configured here with the same compiler as a build
# that is not a cross build.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scratch=$(mktemp -d /tmp/velmora-windows-configure.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$root" -B "$scratch" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DCMAKE_CROSSCOMPILING=OFF -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=ON >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; echo "FAIL: the configure did not succeed"; exit 1; }
listed=$(ctest --test-dir "$scratch" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort | tr '\n' ' ')
expected="app_tests engine_tests extract_tests out_of_memory_tests paste_reading_tests regex_tests soak_tests text_tests "
if [ "$listed" != "$expected" ]; then
    echo "FAIL: a Windows build registers: $listed"
    echo "      expected:                  $expected"
    exit 1
fi
echo "1 passed, 0 failed"
