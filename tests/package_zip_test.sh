#!/bin/bash
# The release zips as users unzip them, packaged twice without a certificate:
# - both runs give the same bytes, and SHA256SUMS matches them;
# - every entry's name, flag and extra fields read back from both headers:
#   an ASCII name as it is; 使用说明.txt as its code page 936 bytes with the
#   UTF-8 flag clear (Windows' own unzip reads names in the system's code
#   page) and the Unicode Path extra field (0x7075: version 1, the CRC-32 of
#   the stored bytes, the UTF-8 name) in the local and the central header;
# - Info-ZIP's unzip and 7-Zip list and extract 使用说明.txt by its name, with
#   the instructions' text, and Velmora.exe as built.
# Part of the test command. Usage: tests/package_zip_test.sh
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

work=$(mktemp -d /tmp/velmora-zip.XXXXXX)
# These zips are no release: dist/ goes with the test.
trap 'rm -rf "$work" dist' EXIT
passed=0 failed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

for run in 1 2; do
    scripts/package.sh >"$work/package-$run.log" 2>&1 || { echo "FAIL: package run $run"; tail "$work/package-$run.log"; exit 1; }
    mkdir -p "$work/dist-$run" && cp dist/* "$work/dist-$run/"
done
if diff -r "$work/dist-1" "$work/dist-2" >/dev/null; then ok "two runs give the same bytes"; else bad "two runs differ"; fi
if (cd "$work/dist-1" && sha256sum --quiet -c SHA256SUMS); then ok "SHA256SUMS matches"; else bad "SHA256SUMS"; fi

for zip in "$work"/dist-1/*.zip; do
    arch=$(basename "$zip" .zip); arch=${arch##*-}
    # The headers read back byte by byte, without a zip library.
    if report=$(python3 - "$zip" <<'PYTHON' 2>&1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
def extras(blob):
    fields, at = {}, 0
    while at + 4 <= len(blob):
        tag, size = struct.unpack_from("<HH", blob, at)
        fields[tag] = blob[at + 4:at + 4 + size]
        at += 4 + size
    assert at == len(blob), "extra fields do not add up"
    return fields
def check(where, flags, raw, extra):
    fields = extras(extra)
    if raw == b"Velmora.exe":
        assert flags & 0x800 == 0 and not fields, f"{where}: Velmora.exe stored plainly"
        return "Velmora.exe"
    assert raw == "使用说明.txt".encode("cp936"), f"{where}: stored name {raw!r}"
    assert flags & 0x800 == 0, f"{where}: the UTF-8 flag is set"
    field = fields.get(0x7075)
    assert field is not None, f"{where}: no Unicode Path field"
    version, crc = struct.unpack_from("<BI", field)
    assert version == 1, f"{where}: version {version}"
    assert crc == zlib.crc32(raw), f"{where}: the CRC of the stored name"
    assert field[5:] == "使用说明.txt".encode("utf-8"), f"{where}: UTF-8 name {field[5:]!r}"
    return "使用说明.txt"
end = data.rindex(b"PK\x05\x06")
count, size, offset = struct.unpack_from("<HII", data, end + 10)
names, at = [], offset
for _ in range(count):
    assert data[at:at + 4] == b"PK\x01\x02", "central header"
    flags, = struct.unpack_from("<H", data, at + 8)
    nlen, xlen, clen = struct.unpack_from("<HHH", data, at + 28)
    local, = struct.unpack_from("<I", data, at + 42)
    raw, extra = data[at + 46:at + 46 + nlen], data[at + 46 + nlen:at + 46 + nlen + xlen]
    name = check("central", flags, raw, extra)
    assert data[local:local + 4] == b"PK\x03\x04", "local header"
    lflags, = struct.unpack_from("<H", data, local + 6)
    lnlen, lxlen = struct.unpack_from("<HH", data, local + 26)
    lraw = data[local + 30:local + 30 + lnlen]
    check("local", lflags, lraw, data[local + 30 + lnlen:local + 30 + lnlen + lxlen])
    assert lraw == raw, "local and central names differ"
    names.append(name)
    at += 46 + nlen + xlen + clen
assert names == ["Velmora.exe", "使用说明.txt"], names
PYTHON
    ); then ok "$arch: names, flags and Unicode Path fields in both headers"; else bad "$arch: $report"; fi

    exe=build/win32-release/app/Velmora.exe; [ "$arch" = x64 ] && exe=build/win64-release/app/Velmora.exe
    usage=$(tr -d '\r' <docs/使用说明.txt)
    # Each tool extracts into a folder of its own; it must find both files by their names.
    extracted() {  # FOLDER
        local folder=$1
        [ -f "$folder/使用说明.txt" ] && cmp -s "$folder/Velmora.exe" "$exe" &&
            [ "$(sed '1s/^\xEF\xBB\xBF//' "$folder/使用说明.txt" | tr -d '\r')" = "$usage" ] &&
            [ "$(ls "$folder" | sort | tr '\n' ' ')" = "Velmora.exe 使用说明.txt " ]
    }
    # grep -c reads the whole listing: grep -q stops at the match, and the
    # lister, writing on, dies of the closed pipe, which pipefail reports as
    # a failure now and then.
    mkdir -p "$work/unzip-$arch"
    if LC_ALL=C.UTF-8 unzip -l "$zip" | grep -c ' 使用说明\.txt$' >/dev/null &&
        LC_ALL=C.UTF-8 unzip -q "$zip" -d "$work/unzip-$arch" && extracted "$work/unzip-$arch"; then
        ok "$arch: Info-ZIP's unzip lists and extracts 使用说明.txt"
    else
        bad "$arch: Info-ZIP's unzip: $(ls "$work/unzip-$arch")"
    fi
    if command -v 7zz >/dev/null; then
        mkdir -p "$work/7z-$arch"
        if LC_ALL=C.UTF-8 7zz l "$zip" | grep -c ' 使用说明\.txt$' >/dev/null &&
            LC_ALL=C.UTF-8 7zz x -y -o"$work/7z-$arch" "$zip" >/dev/null && extracted "$work/7z-$arch"; then
            ok "$arch: 7-Zip lists and extracts 使用说明.txt"
        else
            bad "$arch: 7-Zip: $(ls "$work/7z-$arch")"
        fi
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
