#!/bin/bash
# Runs a Windows test program as with-diskette-drive.sh does (a fresh copy of
# the session's prefix with a diskette drive A:), in a mount namespace of its
# own that adds three drives:
#   X: a small disk of its own (a 4 MB tmpfs), for a disk that fills up;
#   W: a folder, and R: the same folder mounted read-only, for a destination
#      that cannot be written to (root writes through permission bits, not
#      through a read-only mount).
# The mounts exist only in that namespace: they are gone with its last
# process, however the program ends, and nothing stays mounted.
set -uo pipefail

if [ -z "${WINEPRISTINE:-}" ]; then
  echo "with-fault-drives.sh: no Wine session; start one with tests/harness/wine-session.sh" >&2
  exit 2
fi

scratch=$(mktemp -d "${WINEPRISTINE%/*}/faults.XXXXXX")
mkdir "$scratch/small" "$scratch/writable" "$scratch/read-only"
unshare --mount --propagation private /bin/bash -c '
  set -e
  scratch=$1
  shift
  mount -t tmpfs -o size=4m tmpfs "$scratch/small"
  mount --bind "$scratch/writable" "$scratch/read-only"
  mount -o remount,bind,ro "$scratch/read-only"
  export WINE_EXTRA_DRIVES="x:=$scratch/small w:=$scratch/writable r:=$scratch/read-only"
  exec "$@"' with-fault-drives "$scratch" "$(dirname "$0")/../unit/media/with-diskette-drive.sh" "$@"
status=$?
rm -rf "$scratch"
exit $status
