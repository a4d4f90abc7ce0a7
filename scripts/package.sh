#!/bin/bash
# Builds the release exes and writes what a user downloads to dist/:
#   Velmora-<version>-win32.zip   the 32-bit exe (the release) and 使用说明.txt
#   Velmora-<version>-x64.zip     the same for x86_64 Windows
#   SHA256SUMS                    a checksum for every other file in dist/
# The version is the CMake project version. The zips are written with fixed
# time stamps and order, so unsigned exes give the same bytes on every run, and
# the instructions' name reads right in every unzip tool (scripts/release-zip.py).
#
# Signing. With a code-signing certificate both exes are signed (Authenticode,
# SHA-256) and each signature is verified before anything is zipped:
#   VELMORA_SIGN_PFX            the publisher's certificate and key (PKCS#12)
#   VELMORA_SIGN_PASSWORD_FILE  a file holding the PKCS#12 password; the
#                               password itself is never on a command line or
#                               in the output
#   VELMORA_SIGN_TIMESTAMP_URL  optional: an RFC 3161 timestamp server, so the
#                               signature stays valid after the certificate
#                               expires
#   VELMORA_SIGN_CA_FILE        optional: the certificates (PEM) the check of
#                               the signatures trusts; the system's by default
# Without VELMORA_SIGN_PFX the exes are packaged unsigned. A certificate that
# cannot be opened, is not for code signing or has expired, and a signature
# that does not verify, stop the command with a message: dist/ is then left
# without any zip.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fail() {
    echo "velmora: $*" >&2
    exit 1
}

stage=$(mktemp -d /tmp/velmora-package.XXXXXX)
trap 'rm -rf "$stage"' EXIT
# A failed run must not leave an earlier run's zips looking like this one's.
rm -rf dist

pfx=${VELMORA_SIGN_PFX:-}
password=${VELMORA_SIGN_PASSWORD_FILE:-}
timestamp=${VELMORA_SIGN_TIMESTAMP_URL:-}
trusted=${VELMORA_SIGN_CA_FILE:-}

# The certificate is checked before anything is built, so a wrong password or
# the wrong certificate is told at once.
check_certificate() {
    [ -r "$pfx" ] || fail "cannot read the certificate file VELMORA_SIGN_PFX ($pfx)"
    [ -n "$password" ] || fail "VELMORA_SIGN_PFX is set but VELMORA_SIGN_PASSWORD_FILE is not: give the certificate's password in a file"
    [ -r "$password" ] || fail "cannot read the password file VELMORA_SIGN_PASSWORD_FILE ($password)"
    [ -z "$trusted" ] || [ -r "$trusted" ] || fail "cannot read VELMORA_SIGN_CA_FILE ($trusted)"
    local signer=$stage/signer.pem
    # Certificates of older tools use ciphers OpenSSL 3 keeps in its legacy provider.
    if ! openssl pkcs12 -in "$pfx" -passin "file:$password" -nokeys -clcerts -out "$signer" 2>"$stage/openssl.log" &&
        ! openssl pkcs12 -legacy -in "$pfx" -passin "file:$password" -nokeys -clcerts -out "$signer" 2>>"$stage/openssl.log"; then
        if grep -qiE 'mac verify|invalid password' "$stage/openssl.log"; then
            fail "wrong password for the certificate $pfx (the password file is VELMORA_SIGN_PASSWORD_FILE)"
        fi
        fail "cannot open the certificate $pfx: not a PKCS#12 file with a certificate and key"
    fi
    openssl x509 -in "$signer" -noout 2>/dev/null || fail "the file $pfx holds no certificate of its own"
    local subject
    subject=$(openssl x509 -in "$signer" -noout -subject -nameopt oneline,-esc_msb)
    openssl x509 -in "$signer" -noout -ext extendedKeyUsage 2>/dev/null | grep -c 'Code Signing' >/dev/null ||
        fail "the certificate ($subject) is not for code signing: it lacks the code-signing purpose"
    openssl x509 -in "$signer" -noout -checkend 0 >/dev/null ||
        fail "the certificate ($subject) has expired ($(openssl x509 -in "$signer" -noout -enddate))"
    echo "velmora: signing with the certificate $subject"
}

# Signs one exe in place (SHA-256, and the timestamp when asked for), then
# checks the signature as a verifier would.
sign_and_verify() {  # EXE
    local exe=$1 signed=$1.signed
    local args=(-pkcs12 "$pfx" -readpass "$password" -h sha256 -n Velmora)
    [ -n "$timestamp" ] && args+=(-ts "$timestamp")
    osslsigncode sign "${args[@]}" -in "$exe" -out "$signed" >"$stage/sign.log" 2>&1 ||
        fail "signing $(basename "$(dirname "$exe")")/Velmora.exe failed: $(tail -n 3 "$stage/sign.log" | tr '\n' ' ')"
    local check=(-in "$signed")
    [ -n "$trusted" ] && check+=(-CAfile "$trusted")
    if ! osslsigncode verify "${check[@]}" >"$stage/verify.log" 2>&1 ||
        ! grep -q 'Signature verification: ok' "$stage/verify.log"; then
        fail "the signature of $(basename "$(dirname "$exe")")/Velmora.exe does not verify: $(grep -iE 'error|fail|unsupported' "$stage/verify.log" | head -n 3 | tr '\n' ' ')"
    fi
    mv "$signed" "$exe"
}

if [ -n "$pfx" ]; then
    scripts/setup.sh
    check_certificate
else
    echo "velmora: no certificate given (VELMORA_SIGN_PFX), so the exes are packaged unsigned"
    scripts/setup.sh
fi

source scripts/build.sh
velmora_build win32-release
velmora_build win64-release

version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

mkdir -p "$stage/win32" "$stage/x64" "$stage/dist"
cp build/win32-release/app/Velmora.exe "$stage/win32/Velmora.exe"
cp build/win64-release/app/Velmora.exe "$stage/x64/Velmora.exe"
if [ -n "$pfx" ]; then
    for arch in win32 x64; do
        sign_and_verify "$stage/$arch/Velmora.exe"
        echo "velmora: $arch/Velmora.exe signed and verified"
    done
fi

# The usage text as Windows' Notepad reads it on every system: UTF-8 with a
# byte-order mark, CR LF line ends.
python3 - "$stage/usage.txt" <<'PYTHON'
import sys
with open("docs/使用说明.txt", encoding="utf-8") as f:
    usage = "\ufeff" + f.read().replace("\r\n", "\n").replace("\n", "\r\n")
with open(sys.argv[1], "wb") as out:
    out.write(usage.encode("utf-8"))
PYTHON
for arch in win32 x64; do
    python3 scripts/release-zip.py "$stage/dist/Velmora-$version-$arch.zip" \
        "Velmora.exe=$stage/$arch/Velmora.exe" "使用说明.txt=$stage/usage.txt"
done
(cd "$stage/dist" && sha256sum -- *.zip > SHA256SUMS)
# Only a complete, checked release reaches dist/.
mv "$stage/dist" dist
echo "velmora: wrote dist/ for version $version ($([ -n "$pfx" ] && echo signed || echo unsigned)):"
ls -l dist
