#!/bin/bash
# The unattended install against mkmedia's extract of the same archive, an
# NSIS installer and an MSI package of the same files, all run by the
# Windows build under one Wine session of their own (InstallBench.cpp says
# what is measured).
#   bench/install.sh [--ours LABEL=SETUP_EXE]... [--shapes NAME,...] [--rounds N]
# Without --ours it measures this tree's setup.exe; name two builds to put an
# old and a new one side by side, for example
#   bench/install.sh --ours old=/tmp/old/build/w64/bin/setup.exe --ours new=build/w64/bin/setup.exe
# Shapes: files-2000 files-8000 (8 KB files), mb64-32 mb64-4 (64 MB),
# one-small (one file of 10 bytes), mb1-1 mb64-1 (one file of 1 MB, of
# 64 MB); all by default, each with its own number of rounds unless --rounds
# says otherwise.
# Paths are taken from the directory it is started in.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
if ! command -v makensis >/dev/null || ! command -v wixl >/dev/null; then
  "$root/scripts/install-deps.sh"
fi
"$root/scripts/build.sh" w64 setup mkmedia >/dev/null
dir=$root/build/bench-install
mkdir -p "$dir"
c++ -std=c++17 -O2 -Wall -Wextra -Werror "$root/bench/InstallBench.cpp" -lz -o "$dir/install_bench"

"$root/tests/harness/wine-session.sh" start "$dir"
trap '"$root/tests/harness/wine-session.sh" stop "$dir"' EXIT
# shellcheck disable=SC1091
source "$dir/wine-session.env"
"$dir/install_bench" "$root/build/w64/bin" "$dir/work" "$@"
