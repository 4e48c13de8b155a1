#!/bin/sh
# Builds the R package's source tarball from rpackage/ (its src/ links to the
# library's one copy of its sources in src/, which R CMD build copies into
# the tarball; the build installs the package once to knit its vignette
# into inst/doc), checks it as CRAN would (which knits the vignette again), without the network, and fails on
# any ERROR or WARNING, on any NOTE but those that only a new package gets,
# unless the installed shared object defines exactly the header's exports and
# R_init_tessaline, or if its compiled code calls what R forbids in a
# package (rand, printf, exit, ...).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build}/rpackage" && cd "${1:-$root/build}/rpackage" && pwd)
rlib=$(mkdir -p "${1:-$root/build}/rlib" && cd "${1:-$root/build}/rlib" && pwd)

rm -rf "$out"/tessaline_*.tar.gz "$out/tessaline.Rcheck"

# The check looks up the dependencies in the repositories R is set up with;
# an empty local one keeps it off the network, as do the two settings of
# the check below (no CRAN database, no time server).
mkdir -p "$out/repository/src/contrib"
: >"$out/repository/src/contrib/PACKAGES"
echo "options(repos = c(CRAN = \"file://$out/repository\"))" >"$out/offline.Rprofile"
export R_PROFILE_USER="$out/offline.Rprofile"
# The package's own tests of interrupts, memory limits and large graphs skip
# on CRAN's machines, not here.
export NOT_CRAN=true

cd "$out"
# When the sources were read: an install from this tarball is current for
# every file of rpackage/ not changed since (see the end of this script).
: >started
MAKEFLAGS="-j$(nproc)" R CMD build "$root/rpackage"
version=$(sed -n 's/^Version: *//p' "$root/rpackage/DESCRIPTION")
# CRAN's own Linux builds strip the debugging information from the shared
# object as they install it (_R_SHLIB_STRIP_), and its size check reads the
# size installed so; unstripped, -g alone passes the 5 MB mark. Only the
# debugging sections go (R_STRIP_SHARED_LIB), so the check of the compiled
# code still reads the symbols. The install compiles on every core.
MAKEFLAGS="-j$(nproc)" R_STRIP_SHARED_LIB="strip --strip-debug" _R_SHLIB_STRIP_=true \
  _R_CHECK_CRAN_INCOMING_REMOTE_=false _R_CHECK_SYSTEM_CLOCK_=false \
  R CMD check --as-cran --no-manual "tessaline_$version.tar.gz"

log=tessaline.Rcheck/00check.log
if grep -E '\.\.\. (WARNING|ERROR)$' "$log"; then
  echo "R CMD check reported the problems above (see $out/$log)" >&2
  exit 1
fi
# The one NOTE a new package cannot avoid: its incoming feasibility check
# says "New submission", and, for this package, that its licence is not
# yet a FOSS one.
notes=$(grep -E '\.\.\. NOTE$' "$log" | grep -v 'checking CRAN incoming feasibility' || true)
if [ -n "$notes" ]; then
  echo "$notes"
  echo "R CMD check reported the NOTEs above (see $out/$log)" >&2
  exit 1
fi
if ! grep -q 'checking compiled code \.\.\. OK$' "$log"; then
  sed -n '/checking compiled code/,/^\* /p' "$log" >&2
  exit 1
fi
# The shared object exports the public header's names and the package's
# entry for R's loader, and nothing else.
header="$out/exports.h"
{
  cat "$root/src/interface/tessaline.h"
  echo 'TESSALINE_EXPORT void R_init_tessaline(DllInfo* dll);'
} >"$header"
sh "$root/tests/check_exports.sh" tessaline.Rcheck/tessaline/libs/tessaline.so "$header"

# The install just checked becomes the build's R library, as
# tools/install_package.sh would make it, with its stamp dated when the
# sources were read: the demo and the package's ctests use it, and the
# package is not compiled a third time in `make test`.
rm -rf "$rlib/tessaline" "$rlib/tessaline.installed"
cp -R tessaline.Rcheck/tessaline "$rlib/"
touch -r started "$rlib/tessaline.installed"
