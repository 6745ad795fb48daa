#!/bin/bash
# Builds setup.exe and mkmedia, makes a small distribution medium with
# mkmedia and installs it under Wine on a private X display, the way a user
# starts it from the medium: first interactively (a screenshot of what it
# shows goes to build/demo/), then unattended (/B) through to its end; then
# prints where everything went.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
mkdir -p build
scripts/build.sh w64 setup mkmedia >build/demo-build.log 2>&1 || { tail -n 60 build/demo-build.log; exit 1; }

demo=build/demo
tests/harness/wine-session.sh start "$demo"
trap 'tests/harness/wine-session.sh stop "$demo"' EXIT
# shellcheck disable=SC1091
source "$demo/wine-session.env"
wine=/usr/lib/wine/wine64
# Wine maps Z: to the root of the Linux file system.
winpath() { echo "Z:$(realpath -m "$1" | tr / \\\\)"; }

# The product: a plug-in, a help file and a read-me, packed by mkmedia.
product=$demo/product
mkdir -p "$product"
head -c 200000 /dev/urandom >"$product/npdvi.dll"
for i in $(seq 2000); do echo "Velmo Dvi Plug-in help, line $i"; done >"$product/npdvi.hlp"
printf 'Velmo Dvi Plug-in\r\nOpen a .dvi address in Netscape Navigator.\r\n' >"$product/readme.txt"
cat >"$demo/manifest.ini" <<MANIFEST
[medium]
setup = $(winpath build/w64/bin/setup.exe)

[destinations]
0 = Velmopi | -1 |
1 = Help | 0 |

[groups]
Program = Program files | | 1 | 1 | 1

[archive DATA.Z01]
group = Program
member = product/npdvi.dll | 0
member = product/npdvi.hlp | 1

[file README.TXT]
group = Program
source = product/readme.txt
destination = 0
MANIFEST
rm -rf "$demo/medium"
$wine build/w64/bin/mkmedia.exe build --quiet "$(winpath "$demo/manifest.ini")" "$(winpath "$demo/medium")"
echo "== the medium: $demo/medium"
ls -l "$demo/medium"
setup=$demo/medium/setup.exe

echo "== setup.exe $* (interactive)"
$wine "$setup" "$@" &
pid=$!
sleep 6
import -display "$DISPLAY" -window root "$demo/interactive.png"
echo "what it shows: $demo/interactive.png"
kill "$pid" 2>/dev/null || true
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
/usr/lib/wine/wineserver -p >/dev/null 2>&1

echo "== setup.exe /B $* (unattended)"
set +e
timeout 120 $wine "$setup" /B "$@"
code=$?
set -e
echo "setup.exe ended with exit code $code"

folder="$WINEPREFIX/drive_c/Program Files/Netscape/Navigator/Program/plugins/Velmopi"
echo "== installed into C:\\Program Files\\Netscape\\Navigator\\Program\\plugins\\Velmopi ($folder)"
[ -d "$folder" ] && (cd "$folder" && find . -type f -exec ls -l {} \;)
echo "== the install log C:\\windows\\Velmopi.log"
tr -d '\r' <"$WINEPREFIX/drive_c/windows/Velmopi.log" 2>/dev/null || echo "(none)"
echo "== the uninstall entry in the registry"
$wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo Dvi Plug-in' 2>/dev/null | tr -d '\r' || echo "(none)"
