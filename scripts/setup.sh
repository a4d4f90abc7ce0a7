#!/bin/bash
# Installs what building and testing Velmora needs on Debian 12 (as root), and
# nothing when it is all there already. Run by both README commands.
set -euo pipefail

packages=(
    cmake ninja-build g++ googletest
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine64
    xvfb xauth xdotool xclip x11-utils imagemagick fonts-wqy-microhei
    # the release zips as users unzip them
    unzip 7zip
    clang libclang-rt-14-dev
    locales
    # signing the release: Authenticode, and the certificates it is checked with
    osslsigncode openssl ca-certificates
    # the 32-bit build's tests: 32-bit Wine, run under qemu's user-mode emulator
    wine32:i386 wine32-preloader:i386 qemu-user-static
)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "velmora: adding the i386 architecture (for 32-bit Wine)"
    dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "velmora: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine maps file names to Unix ones in the Unix locale's character set: the
# runs under code page 1252 (LC_ALL=en_US.UTF-8) need that locale to exist,
# or a folder with Chinese characters in its name cannot be reached.
if ! locale -a 2>/dev/null | grep -ci '^en_US\.utf-\?8$' >/dev/null; then
    echo "velmora: generating the en_US.UTF-8 locale"
    sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
