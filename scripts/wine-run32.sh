#!/bin/bash
# wine-run.sh for our 32-bit programs: 32-bit Wine under qemu's user-mode
# emulator, in the 32-bit prefixes (see wine-env.sh). ctest's emulator for the
# 32-bit build.
VELMORA_BITS=32 exec "$(dirname "${BASH_SOURCE[0]}")/wine-run.sh" "$@"
