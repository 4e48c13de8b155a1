#!/bin/sh
# Assembles the R package from rpackage/ and the library's one copy of its
# sources in src/, builds the source tarball and checks it. Fails on any
# ERROR or WARNING of the check, and unless the installed shared object
# defines exactly the exports that the public header declares, or if its
# compiled code calls what R forbids in a package (rand, printf, exit, ...).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build}/rpackage" && cd "${1:-$root/build}/rpackage" && pwd)

if ! Rscript -e 'quit(status = !requireNamespace("testthat", quietly = TRUE))' >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "R package testthat not found: installing r-cran-testthat"
    DEBIAN_FRONTEND=noninteractive apt-get install -y r-cran-testthat ||
      { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y r-cran-testthat; }
  else
    echo "R package testthat not found. Install it first: sudo apt-get install -y r-cran-testthat" >&2
    exit 1
  fi
fi

pkg=$out/tessaline
rm -rf "$pkg" "$out"/tessaline_*.tar.gz "$out/tessaline.Rcheck"
cp -R "$root/rpackage" "$pkg"
for dir in "$root"/src/*/; do
  cp -R "$dir" "$pkg/src/"
done

# The check looks up the dependencies in the repositories R is set up with;
# an empty local one keeps it off the network.
mkdir -p "$out/repository/src/contrib"
: >"$out/repository/src/contrib/PACKAGES"
echo "options(repos = c(CRAN = \"file://$out/repository\"))" >"$out/offline.Rprofile"
export R_PROFILE_USER="$out/offline.Rprofile"

cd "$out"
R CMD build --no-build-vignettes tessaline
version=$(sed -n 's/^Version: *//p' "$pkg/DESCRIPTION")
_R_CHECK_FUTURE_FILE_TIMESTAMPS_=false R CMD check --no-manual "tessaline_$version.tar.gz"

log=tessaline.Rcheck/00check.log
if grep -E '\.\.\. (WARNING|ERROR)$' "$log"; then
  echo "R CMD check reported the problems above (see $out/$log)" >&2
  exit 1
fi
if ! grep -q 'checking compiled code \.\.\. OK$' "$log"; then
  sed -n '/checking compiled code/,/^\* /p' "$log" >&2
  exit 1
fi
sh "$root/tests/check_exports.sh" tessaline.Rcheck/tessaline/libs/tessaline.so \
  "$root/src/interface/tessaline.h"
