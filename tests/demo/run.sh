#!/bin/sh
# Runs examples/small_world.R on every file of cases.tsv and checks its
# outcome: a complete run with its figure, or one clear line and exit
# status 1, never an R error trace.
#
#   sh tests/demo/run.sh [rlib]
#
# rlib is the library that holds the installed package (default build/rlib,
# or $TESSALINE_RLIB); tools/install_package.sh first installs it there from
# its source tarball, unless the one installed is up to date.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rlib=${1:-${TESSALINE_RLIB:-$root/build/rlib}}
sh "$root/tools/install_package.sh" "$rlib" || exit 1
rlib=$(cd "$rlib" && pwd)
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
