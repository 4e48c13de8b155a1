#!/bin/sh
# Installs the R package into the library rlib from its source tarball, so
# that nothing is compiled inside the clone:
#
#   sh tools/install_package.sh rlib
#
# `make demo` and the demo_small_world test both install through here into
# the same build/rlib, so the package is built once for both: the install is
# skipped while no file of rpackage/ (its src/ links followed into the
# library's src/) is newer than the last one. `make rpackage` leaves its
# checked install there with the same stamp, so after it nothing is built.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rlib=$(mkdir -p "$1" && cd "$1" && pwd)
stamp="$rlib/tessaline.installed"
if [ -f "$stamp" ] && [ -d "$rlib/tessaline" ] && [ -z "$(find -L "$root/rpackage" -newer "$stamp" | head -n 1)" ]; then
  exit 0
fi
rm -f "$stamp"
tarballs=$(mktemp -d)
trap 'rm -rf "$tarballs"' EXIT
log="$rlib/install.log"
if ! (cd "$tarballs" && R CMD build --no-build-vignettes --no-manual "$root/rpackage" &&
      MAKEFLAGS=-j${JOBS:-4} R CMD INSTALL -l "$rlib" tessaline_*.tar.gz) >"$log" 2>&1; then
  cat "$log" >&2
  echo "could not install the package into $rlib (see $log)" >&2
  exit 1
fi
: >"$stamp"
