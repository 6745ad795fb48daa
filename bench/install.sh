#!/bin/bash
# The unattended install of a 64 MB medium against mkmedia's extract of the
# same archive and against an NSIS installer of the same files, all run by
# the Windows build under one Wine session of their own (InstallBench.cpp
# says what is measured).
#   bench/install.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command -v makensis >/dev/null || scripts/install-deps.sh
scripts/build.sh w64 setup mkmedia >/dev/null
dir=$(realpath -m build/bench-install)
mkdir -p "$dir"
c++ -std=c++17 -O2 -Wall -Wextra -Werror bench/InstallBench.cpp -lz -o "$dir/install_bench"

tests/harness/wine-session.sh start "$dir"
trap 'tests/harness/wine-session.sh stop "$dir"' EXIT
# shellcheck disable=SC1091
source "$dir/wine-session.env"
"$dir/install_bench" build/w64/bin "$dir/work"
