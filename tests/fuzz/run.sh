#!/bin/sh
# Builds the libFuzzer targets with clang 14 and runs each for a bounded time,
# all at once, keeping a corpus per target in the build directory. Fails if a
# target finds a crash or a difference; the reproducer is left in
# BUILD/artifacts/.
set -eu
build=${1:-build-fuzz}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
mkdir -p "$build/artifacts"
status=0
pids=""
for family in connectivity node_measures weighted_paths generators small_world inference centrality modules; do
  mkdir -p "$build/corpus/$family"
  "$build/fuzz_$family" -max_total_time="$seconds" -max_len=40000 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$family-" "$build/corpus/$family" \
    >"$build/$family.log" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do
  wait "$pid" || status=1
done
for family in connectivity node_measures weighted_paths generators small_world inference centrality modules; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$family.log")
  echo "fuzz_$family: ${runs:-?} executions in ${seconds} s"
  if grep -q -e "ERROR: libFuzzer" -e "ERROR: AddressSanitizer" -e "runtime error" -e "differ:" "$build/$family.log"; then
    status=1
    tail -n 40 "$build/$family.log"
  fi
done
exit $status
