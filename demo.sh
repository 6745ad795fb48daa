#!/bin/bash
# The whole job on a fresh machine. Builds setup.exe, mkmedia and the small
# demonstration product of demo/ (a plug-in, a viewer, their shared DVI
# library, two fonts, a read-me), lays the product out on two diskettes with
# mkmedia, and then, under Wine in a fresh prefix on a private X display:
#   1. installs it unattended from the first diskette (setup.exe /B /D:...)
#      and shows what went where;
#   2. walks every page of both roads, in English and in Korean, on a machine
#      of its own with a diskette drive A:, and takes a picture of each
#      (build/demo/screenshots/en, .../ko);
#   3. removes the product with the command line of its Uninstall entry and
#      shows what is left;
# and ends with one line saying whether the round trip was clean (exit code 0)
# or not (exit code 1).
set -euo pipefail
cd "$(dirname "$0")"

demo=build/demo
wine=/usr/lib/wine/wine64
bin=build/w64/bin
fonts=/usr/share/fonts/truetype/dejavu
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo Dvi Plug-in'
shared_key='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'

fail() {
  echo "demo: $*" >&2
  echo "== the round trip was NOT clean: $*"
  exit 1
}
# Wine maps Z: to the root of the Linux file system.
winpath() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }
# A path of the machine's drive C: in the Linux file system.
unixpath() {
  local path=${1#[Cc]:\\}
  echo "$WINEPREFIX/drive_c/${path//\\//}"
}
# The values of a registry key, one per line, without Wine's blank lines.
reg_values() { "$wine" reg query "$@" 2>/dev/null | tr -d '\r' | sed -n 's/^    /   /p'; }
indent() { sed 's/^/   /'; }

# --- building ----------------------------------------------------------------

scripts/install-deps.sh
mkdir -p build
echo "== building setup.exe, mkmedia and the demo product (log: build/demo-build.log)"
if ! scripts/build.sh w64 setup mkmedia iwdinst ismif32 template_viewer dvicore npdvi dviview demo_tour \
  >build/demo-build.log 2>&1; then
  tail -n 40 build/demo-build.log
  fail "the build failed (whole log: build/demo-build.log)"
fi

# --- the machine ---------------------------------------------------------------

cleanup() {
  # A tour's machine that an interruption left running.
  local prefix
  for prefix in "$demo"/diskette.*/prefix; do
    [ -d "$prefix" ] && WINEPREFIX=$(realpath "$prefix") /usr/lib/wine/wineserver -k >/dev/null 2>&1
    rm -rf "${prefix%/prefix}"
  done
  tests/harness/wine-session.sh stop "$demo"
}
tests/harness/wine-session.sh stop "$demo"
rm -rf "$demo"
echo "== starting a fresh Wine machine ($demo/wineprefix)"
tests/harness/wine-session.sh start "$demo"
trap cleanup EXIT
# shellcheck disable=SC1091
source "$demo/wine-session.env"

# --- the product and its medium ------------------------------------------------

bytes() { local b; for b in "$@"; do printf "\\$(printf '%03o' "$b")"; done; }
be32() { bytes $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }
be16() { bytes $(($1 >> 8 & 255)) $(($1 & 255)); }
# A DVI document of one empty page: the preamble (units of 10^-7 m as TeX
# writes them, magnification 1000, a comment), the page, the postamble.
sample_dvi() {
  local comment="Velmo Dvi Plug-in sample, one empty page"
  local num=25400000 den=473628672 mag=1000
  local page=$((15 + ${#comment})) post padding
  post=$((page + 46))
  padding=$((4 + (4 - (post + 39) % 4) % 4))
  bytes 247 2; be32 $num; be32 $den; be32 $mag; bytes ${#comment}; printf '%s' "$comment"
  bytes 139; be32 1; for _ in 1 2 3 4 5 6 7 8 9; do be32 0; done; be32 4294967295
  bytes 140
  bytes 248; be32 $page; be32 $num; be32 $den; be32 $mag; be32 0; be32 0; be16 0; be16 1
  bytes 249; be32 $post; bytes 2
  for _ in $(seq $padding); do bytes 223; done
}

product=$demo/product
mkdir -p "$product"
cp demo/product/medium.ini "$bin/setup.exe" "$bin/_iwdinst.exe" "$bin"/demo/{npdvi.dll,dvicore.dll,dviview.exe} \
  "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSerif.ttf" "$product/"
sed 's/$/\r/' demo/product/readme.txt >"$product/readme.txt"
sample_dvi >"$product/sample.dvi"
"$wine" "$bin/mkmedia.exe" build --quiet "$(winpath "$product/medium.ini")" "$(winpath "$demo/medium")" \
  </dev/null || fail "mkmedia refused the demo's manifest (demo/product/medium.ini)"
echo "== the medium, laid out by mkmedia on two diskettes ($demo/medium, from demo/product/medium.ini)"
for diskette in "$demo"/medium/DISK*; do
  echo "   ${diskette##*/}: $(cd "$diskette" && find . -type f -printf '%f (%s bytes)\n' | sort | paste -sd ' ')"
done

# --- 1. the unattended install -------------------------------------------------

# Our status library, where setup.exe looks for it; the status file of every
# run then goes into the Windows directory.
cp "$bin/ismif32/ismif32.dll" "$WINEPREFIX/drive_c/windows/system32/"

# What the machine holds before the install, to compare with after the removal.
snapshot() { # name
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | sort) >"$demo/$1.files"
  local key
  for key in HKLM HKCU; do
    "$wine" reg export "$key\\Software" "$(winpath "$demo/$1.$key.reg")" /y >/dev/null 2>&1 </dev/null
  done
  # Every key, and every value with its key; Wine's own settings and
  # temporary keys are not the product's.
  cat "$demo/$1".HKLM.reg "$demo/$1".HKCU.reg | iconv -f UTF-16 -t UTF-8 | tr -d '\r' |
    awk '/^\[/ { key = $0 } key ~ /^\[HKEY_[A-Z_]+\\Software\\Wine(\\|\])/ || !NF { next }
         { print (key == $0 ? key : key " " $0) }' | sort >"$demo/$1.registry"
}
snapshot before

disk1=$demo/medium/DISK01
echo "== installing unattended: DISK01\\setup.exe /B /D:$(winpath "$disk1")"
start=$(date +%s%N)
set +e
timeout 300 "$wine" "$disk1/setup.exe" /B "/D:$(winpath "$disk1")" </dev/null
code=$?
set -e
tenths=$((($(date +%s%N) - start) / 100000000))
echo "   setup.exe ended with exit code $code after $((tenths / 10)).$((tenths % 10)) s"
[ "$code" -eq 0 ] || fail "setup.exe /B ended with exit code $code"

log=$WINEPREFIX/drive_c/windows/Velmopi.log
[ -f "$log" ] || fail "the install wrote no install log"
reg_values "$uninstall_key" | grep -q UninstallString || fail "the install made no Uninstall entry"
folder=$(tr -d '\r' <"$log" | sed -n 's/^0=[^|]*|[^|]*|//p')

echo "== what is where"
echo "-- the install folder $folder"
(cd "$(unixpath "$folder")" && find . -type f -printf '%P (%s bytes)\n' | sort | tr / '\\' | indent)
echo "-- shared files in the system directory C:\\windows\\system32 (destination -3)"
# Named now: the removal drops each record from the log once it is done.
shared_files=$(tr -d '\r' <"$log" | sed -n 's/^\([^=]*\)=-3|.*/\1/p')
[ -z "$shared_files" ] ||
  while read -r name; do echo "   $name ($(stat -c %s "$WINEPREFIX/drive_c/windows/system32/$name") bytes)"; done <<<"$shared_files"
echo "-- the install log C:\\windows\\Velmopi.log"
tr -d '\r' <"$log" | indent
echo "-- the registry: $uninstall_key"
reg_values "$uninstall_key"
echo "-- $shared_key"
reg_values "$shared_key"
echo "-- the fonts: $fonts_key (the product's values)"
reg_values "$fonts_key" | grep -F "$folder" || echo "   (none)"
programs=$(reg_values 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Programs |
  sed 's/.*REG_SZ    //')
echo "-- the shortcut in the Start menu's Programs folder $programs"
find "$(unixpath "$programs")" -maxdepth 1 -name '*.lnk' -newer "$demo/before.files" -printf '%P\n' |
  while read -r link; do
    echo "   $link starts $("$wine" "$bin/demo_tour.exe" link "$programs\\$link" </dev/null | tr -d '\r')"
  done
echo "-- the status file C:\\windows\\Velmopi.MIF, written by ismif32.dll in C:\\windows\\system32"
mif=$WINEPREFIX/drive_c/windows/Velmopi.MIF
[ -f "$mif" ] || fail "no status file: setup.exe did not report through ismif32.dll"
tr -d '\r' <"$mif" | awk '/NAME = / { name = $3 }
  /VALUE = / && name ~ /"(Product|Version|Status|Description)"/ { value = $0; sub(/.*VALUE = /, "", value); print "   " name " = " value }'

# --- 2. every page, English and Korean -----------------------------------------

shots=$demo/screenshots
tour_dir=$(realpath -m "$demo/tour")
# A picture of the whole display, or of the rectangle "x y w h".
picture() { # file [x y w h]
  mkdir -p "$(dirname "$1")"
  if [ $# -eq 5 ]; then
    import -display "$DISPLAY" -window root -crop "${4}x${5}+${2}+${3}" +repage "$1"
  else
    import -display "$DISPLAY" -window root "$1"
  fi
}
# One language's tour on a machine of its own (a copy of the freshly booted
# prefix) with a diskette drive A:, backed by a link to the diskette "in" it.
tour() { # language locale
  local language=$1 locale=$2 number request name area status
  rm -rf "$tour_dir" "$shots/$language"
  mkdir -p "$tour_dir/answers" "$shots/$language"
  cp -a "$demo/medium/DISK01" "$tour_dir/diskette-1"
  cp -a "$demo/medium/DISK02" "$tour_dir/diskette-2"
  ln -sfn "$tour_dir/diskette-1" "$tour_dir/drive-a"
  set +e
  LC_ALL=$locale LANG=$locale DISKETTE_DRIVE=$tour_dir/drive-a timeout 600 \
    tests/unit/media/with-diskette-drive.sh "$bin/demo_tour.exe" tour "$language" \
    "$(winpath "$tour_dir/answers")" "$(winpath "$bin/template_viewer.exe")" </dev/null 2>"$tour_dir/errors" |
    while read -r number request name area; do
      area=${area%$'\r'}
      name=${name%$'\r'}
      case $request in
        shot) picture "$shots/$name.png" $area ;;
        insert) ln -sfn "$tour_dir/diskette-$name" "$tour_dir/drive-a" ;;
      esac
      : >"$tour_dir/answers/$number"
    done
  status=${PIPESTATUS[0]}
  set -e
  echo "   $language: $(cd "$shots/$language" && ls | sed 's/\.png$//' | paste -sd ' ')"
  if [ "$status" -ne 0 ]; then
    indent <"$tour_dir/errors"
    fail "the $language tour of the pages did not go as a user expects (picture: $shots/$language/failure.png)"
  fi
}
echo "== pictures of every page of both roads ($shots/en, $shots/ko)"
tour en C.UTF-8
tour ko ko_KR.UTF-8
rm -rf "$tour_dir"

# --- 3. the removal -------------------------------------------------------------

echo "== removing with the Uninstall entry's command line: $(reg_values "$uninstall_key" /v UninstallString | sed 's/.*REG_SZ    //')"
timeout 300 "$wine" "$bin/demo_tour.exe" remove </dev/null || fail "the removal did not go as a user expects"

snapshot after
echo "== what is left (the machine now against the machine before the install)"
unexpected=0
above=""
while read -r change path; do
  windows="C:\\$(tr / '\\' <<<"$path")"
  case "$change $path" in
    "+ windows/Velmopi.log") reason="the install log (a later install updates it)" ;;
    "+ windows/Velmopi.MIF") reason="the status file of the last run, for the deployment tool" ;;
    "+ windows/system32/"*)
      reason="a shared file: removal lowers its count and keeps it"
      grep -qixF "${path##*/}" <<<"$shared_files" || reason="" ;;
    "+ Program Files/"*)
      # The folders above the install folder, empty: shown once, by the
      # deepest of them, which comes last.
      if [[ $folder == "$windows\\"* ]] && [ -z "$(find "$WINEPREFIX/drive_c/$path" -type f)" ]; then
        above=$windows
        continue
      fi
      reason="" ;;
    *) reason="" ;;
  esac
  if [ -z "$reason" ]; then
    [ "$change" = + ] && what="left" || what="gone"
    echo "   $what, and it should not be: $windows"
    unexpected=$((unexpected + 1))
  else
    echo "   $windows: $reason"
  fi
done < <(diff "$demo/before.files" "$demo/after.files" | sed -n 's|^> \./|+ |p; s|^< \./|- |p')
[ -z "$above" ] ||
  echo "   $above and the folders above it, empty: made for the browser's plug-ins; removal takes only the product's own folders"
while read -r change line; do
  case "$change $line" in
    "+ [HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]")
      echo "   ${line//[\[\]]/}: the key of the shared counts, empty now" ;;
    *)
      echo "   registry, $([ "$change" = + ] && echo left || echo gone), and it should not be: $line"
      unexpected=$((unexpected + 1)) ;;
  esac
done < <(diff "$demo/before.registry" "$demo/after.registry" | sed -n 's/^> /+ /p; s/^< /- /p')

if [ "$unexpected" -ne 0 ]; then
  echo "== the round trip was NOT clean: $unexpected change(s) above that the removal should have undone"
  exit 1
fi
echo "== the round trip was clean: installed, every page shown, removed; nothing of the product is left but what stays by design"
