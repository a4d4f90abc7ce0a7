#!/bin/bash
# Runs a test program from a copy in a folder of the given name beside it, so
# that the program's own folder has, say, Chinese characters in its name.
# Usage: run_from_folder.sh FOLDER-NAME PROGRAM.exe [ARGS...]
set -uo pipefail
folder=$(dirname "$(realpath "$2")")/$1
mkdir -p "$folder"
cp "$2" "$folder/"
exe="$folder/$(basename "$2")"
shift 2
exec "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-run.sh" "$exe" "$@"
