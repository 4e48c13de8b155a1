#!/bin/sh
# Runs examples/small_world.R on every file of cases.tsv and checks its
# outcome: a complete run with its figure, or one clear line and exit
# status 1, never an R error trace.
#
#   sh tests/demo/run.sh [--install] [rlib]
#
# rlib is the library that holds the installed package (default build/rlib,
# or $TESSALINE_RLIB). With --install, or when it has none, the package is
# first built into a source tarball and installed there from it, so that
# nothing is compiled inside the clone.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
install=no
if [ "${1:-}" = "--install" ]; then
  install=yes
  shift
fi
rlib=${1:-${TESSALINE_RLIB:-$root/build/rlib}}
mkdir -p "$rlib"
rlib=$(cd "$rlib" && pwd)
if [ "$install" = yes ] || [ ! -d "$rlib/tessaline" ]; then
  tarballs=$(mktemp -d)
  if ! (cd "$tarballs" && R CMD build --no-build-vignettes --no-manual "$root/rpackage" &&
        MAKEFLAGS=-j4 R CMD INSTALL -l "$rlib" tessaline_*.tar.gz) >"$rlib/install.log" 2>&1; then
    cat "$rlib/install.log" >&2
    echo "could not install the package into $rlib" >&2
    rm -rf "$tarballs"
    exit 1
  fi
  rm -rf "$tarballs"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

failed=0
count=0
tab=$(printf '\t')
grep -v '^#' "$here/cases.tsv" | tail -n +2 | while IFS="$tab" read -r file outcome pattern; do
  count=$((count + 1))
  name=$(basename "$file" .csv)
  png="$out/$name.png"
  log="$out/$name.log"
  TESSALINE_RLIB="$rlib" Rscript --vanilla "$root/examples/small_world.R" "$here/csv/$file" "$png" >"$log" 2>&1
  status=$?
  problem=""
  if ! grep -Ezq -- "$pattern" "$log"; then problem="output does not match /$pattern/"; fi
  if grep -Eq '^(Error|Execution halted)' "$log"; then problem="an R error trace"; fi
  if grep -Eq '^Warning message' "$log"; then problem="R warnings"; fi
  case "$outcome" in
    run)
      [ "$status" -eq 0 ] || problem="exit status $status, expected 0"
      [ -s "$png" ] || problem="no figure written" ;;
    error)
      [ "$status" -eq 1 ] || problem="exit status $status, expected 1"
      [ "$(grep -c '^small_world.R: ' "$log")" -eq 1 ] || problem="not one line of message" ;;
  esac
  if [ -n "$problem" ]; then
    echo "FAIL $file ($outcome): $problem"
    sed 's/^/    /' "$log" | tr '\r' '\n' | grep -v '^ *|' | tail -n 15
    echo fail >>"$out/failures"
  else
    echo "ok   $file ($outcome)"
  fi
done
if [ -f "$out/failures" ]; then
  echo "$(wc -l <"$out/failures") of the demo cases failed" >&2
  exit 1
fi
echo "every demo case ended as expected"
