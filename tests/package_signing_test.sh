#!/bin/bash
# The release package signed as a maintainer signs it, with a throwaway
# code-signing certificate made here (no network, so no timestamp):
# - both exes are signed, osslsigncode accepts them against that certificate,
#   SHA256SUMS matches the zips that hold them, and the signed 32-bit and
#   x86_64 exes still start and show their window under Wine;
# - the password never shows in the output;
# - a wrong password, a certificate without the code-signing purpose and an
#   expired one each stop the command with its message and leave dist/
#   without a zip.
# Part of the test command. Usage: tests/package_signing_test.sh
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/wine-env.sh

work=$(mktemp -d /tmp/velmora-signing.XXXXXX)
# The throwaway certificate's zips are no release: dist/ goes with the test.
cleanup() {
    velmora_stop_xvfb
    rm -rf "$work" dist
}
trap cleanup EXIT
passed=0 failed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }

# A certificate and key as a CA would issue them, in a PKCS#12 file under a password.
make_certificate() {  # NAME EXTENDED-KEY-USAGE
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.pem" -days 2 \
        -subj "/CN=Velmora Test $1" -addext "keyUsage=digitalSignature" -addext "extendedKeyUsage=$2" 2>/dev/null &&
        openssl pkcs12 -export -inkey "$work/$1.key" -in "$work/$1.pem" -out "$work/$1.p12" \
            -passout "file:$work/password"
}
# One that expired long ago: a certificate authority of its own issues it
# with dates in the past.
make_expired_certificate() {  # NAME
    local ca=$work/ca
    mkdir -p "$ca" && : >"$ca/index.txt" && echo 01 >"$ca/serial"
    printf '%s\n' '[ca]' 'default_ca=issuer' '[issuer]' "database=$ca/index.txt" "new_certs_dir=$ca" \
        "serial=$ca/serial" 'default_md=sha256' 'policy=names' 'x509_extensions=usage' '[names]' \
        'commonName=supplied' '[usage]' 'keyUsage=digitalSignature' 'extendedKeyUsage=codeSigning' >"$ca/ca.cnf"
    openssl req -new -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$ca/$1.csr" -subj "/CN=Velmora Test $1" \
        2>/dev/null &&
        openssl ca -config "$ca/ca.cnf" -selfsign -keyfile "$work/$1.key" -in "$ca/$1.csr" -batch -notext \
            -startdate 20200101000000Z -enddate 20200102000000Z -out "$work/$1.pem" >/dev/null 2>&1 &&
        openssl pkcs12 -export -inkey "$work/$1.key" -in "$work/$1.pem" -out "$work/$1.p12" \
            -passout "file:$work/password"
}
printf 'Throwaway-Pa55word' >"$work/password"
printf 'not the password' >"$work/wrong-password"
make_certificate signer codeSigning && make_certificate webserver serverAuth && make_expired_certificate expired ||
    { echo "FAIL: no certificates"; exit 1; }

package() {  # PFX PASSWORD-FILE: runs the package command, its output in $work/out
    VELMORA_SIGN_PFX=$1 VELMORA_SIGN_PASSWORD_FILE=$2 VELMORA_SIGN_CA_FILE=$work/signer.pem \
        scripts/package.sh >"$work/out" 2>&1
}
no_zip() { ! compgen -G 'dist/*.zip' >/dev/null; }

# Signed with the right certificate and password.
if package "$work/signer.p12" "$work/password"; then
    ok "the package command signs with the certificate"
else
    bad "the package command failed:"; tail -n 5 "$work/out"
fi
grep -q 'Throwaway-Pa55word' "$work/out" && bad "the password shows in the output" || ok "the password is not in the output"
if (cd dist 2>/dev/null && sha256sum --quiet -c SHA256SUMS); then
    ok "SHA256SUMS matches the zips"
else
    bad "SHA256SUMS does not match dist/"
fi
for arch in win32 x64; do
    zip=$(compgen -G "dist/Velmora-*-$arch.zip" | head -n 1)
    mkdir -p "$work/$arch"
    if [ -z "$zip" ] || ! python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "$zip" "$work/$arch"; then
        bad "no $arch zip"; continue
    fi
    if osslsigncode verify -CAfile "$work/signer.pem" -in "$work/$arch/Velmora.exe" >"$work/verify-$arch" 2>&1 &&
        grep -q 'Signature verification: ok' "$work/verify-$arch" &&
        grep -q 'Velmora Test signer' "$work/verify-$arch"; then
        ok "$arch/Velmora.exe in the zip carries a signature by the certificate that verifies"
    else
        bad "$arch/Velmora.exe does not verify:"; tail -n 5 "$work/verify-$arch"
    fi
    # The same exe unsigned does not verify: the check above looks at the signature.
    if osslsigncode verify -CAfile "$work/signer.pem" -in "build/$([ $arch = win32 ] && echo win32 || echo win64)-release/app/Velmora.exe" \
        >/dev/null 2>&1; then
        bad "an unsigned exe verifies"
    fi
done

# The signed exes start and show the window, 32-bit under the emulator as well.
if velmora_start_xvfb; then
    for arch in win32 x64; do
        [ -f "$work/$arch/Velmora.exe" ] || continue
        bits=64; [ $arch = win32 ] && bits=32
        (
            export VELMORA_BITS=$bits
            velmora_ensure_prefix e2e || exit 1
            "$WINESERVER" -k 2>/dev/null
            velmora_wine "$work/$arch/Velmora.exe" >/dev/null 2>&1 &
            app=$!
            wid=$(timeout 120 xdotool search --sync --onlyvisible --name '^Velmora$' | head -1)
            "$WINESERVER" -k 2>/dev/null
            wait "$app" 2>/dev/null
            [ -n "$wid" ]
        ) && ok "the signed $arch exe shows its window" || bad "the signed $arch exe showed no window"
    done
else
    bad "no Xvfb for the signed exes"
fi

# A wrong password, a certificate that is not for code signing and an expired
# one: each a clear message, and no zip.
expect_refused() {  # PFX PASSWORD-FILE MESSAGE WHAT
    if package "$work/$1" "$work/$2"; then
        bad "$4 was taken"
    elif grep -q "$3" "$work/out" && no_zip; then
        ok "$4 stops the command and leaves no zip"
    else
        bad "$4: $(tail -n 2 "$work/out")"
    fi
}
expect_refused signer.p12 wrong-password 'wrong password' "a wrong password"
expect_refused webserver.p12 password 'not for code signing' "a certificate without the code-signing purpose"
expect_refused expired.p12 password 'has expired' "an expired certificate"

# Without a certificate: unsigned, and said in one line.
mkdir -p "$work/unsigned"
if scripts/package.sh >"$work/out" 2>&1 && [ "$(grep -c 'unsigned' "$work/out")" -ge 1 ] &&
    python3 -c 'import sys, glob, zipfile; zipfile.ZipFile(glob.glob("dist/*-x64.zip")[0]).extractall(sys.argv[1])' \
        "$work/unsigned" &&
    ! osslsigncode verify -CAfile "$work/signer.pem" -in "$work/unsigned/Velmora.exe" >/dev/null 2>&1 &&
    cmp -s "$work/unsigned/Velmora.exe" build/win64-release/app/Velmora.exe; then
    ok "without a certificate the exes are packaged unsigned, as built"
else
    bad "packaging without a certificate: $(tail -n 2 "$work/out")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
