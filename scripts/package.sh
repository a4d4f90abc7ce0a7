#!/bin/bash
# Builds the release exes and writes what a user downloads to dist/:
#   Velmora-<version>-win32.zip   the 32-bit exe (the release) and 使用说明.txt
#   Velmora-<version>-x64.zip     the same for x86_64 Windows
#   SHA256SUMS                    a checksum for every other file in dist/
# The version is the CMake project version. The zips are reproducible: fixed
# time stamps and order, so two runs on the same sources give the same bytes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
source scripts/build.sh
velmora_build win32-release
velmora_build win64-release

version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "velmora: no project version in CMakeLists.txt" >&2; exit 1; }
rm -rf dist
mkdir -p dist
python3 - "$version" <<'PYTHON'
import sys, zipfile
version = sys.argv[1]
# The usage text as Windows' Notepad reads it on every system: UTF-8 with a
# byte-order mark, CR LF line ends.
with open("docs/使用说明.txt", encoding="utf-8") as f:
    usage = ("\ufeff" + f.read().replace("\r\n", "\n").replace("\n", "\r\n")).encode("utf-8")
for arch, build in (("win32", "win32-release"), ("x64", "win64-release")):
    with open(f"build/{build}/app/Velmora.exe", "rb") as f:
        exe = f.read()
    with zipfile.ZipFile(f"dist/Velmora-{version}-{arch}.zip", "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in (("Velmora.exe", exe), ("使用说明.txt", usage)):
            entry = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            z.writestr(entry, data)
PYTHON
(cd dist && sha256sum -- *.zip > SHA256SUMS)
echo "velmora: wrote dist/ for version $version:"
ls -l dist
