#!/bin/sh
# Runs the scaling and small-world benchmarks against their peers, one after
# another so that no two time at once, and writes the table.
#
# Usage: bench/peers/run.sh [OUT_FOLDER]        (default: build-scaling/out)
#
# Environment:
#   SCALING_BUILD   build folder of the benchmarks (default build-bench);
#                   configured and built here from bench/peers/CMakeLists.txt,
#                   and skipped, with a message, when it does not build
#   SCALING_ARGS    extra flags for bench_scaling, e.g. --benchmark_repetitions=3
#   GRAPHS          graph names for the scaling part (default: all three)
#   NX_NRAND        references for NetworkX's sigma and omega (default 1)
#   SKIP_NETWORKX=1 leaves NetworkX out (about ten minutes at NX_NRAND=1)
#   R_LIBS          a library holding the tessaline package, for the
#                   tl_small_world() side of the small-world jobs
#   TESSALINE_WORKERS  worker counts for tl_small_world() (default 1,8)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-scaling/out}
build=${SCALING_BUILD:-$root/build-bench}
graphs=$out/graphs
py=/usr/bin/python3  # Debian's python, which has python3-graph-tool and python3-networkx
mkdir -p "$out"
echo "machine: $(nproc) cores available, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)" | tee "$out/machine.txt"
date -u '+run started %Y-%m-%d %H:%M UTC' | tee -a "$out/machine.txt"

$py "$here/make_graphs.py" "$graphs"

if cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF \
  >"$out/build.log" 2>&1 &&
  cmake --build "$build" -j "$(nproc)" --target tessaline_bench_scaling >>"$out/build.log" 2>&1; then
  # shellcheck disable=SC2086
  "$build/bench/tessaline_bench_scaling" --benchmark_out="$out/bench_scaling.json" --benchmark_out_format=json \
    ${SCALING_ARGS:-} "$graphs" ${GRAPHS:-}
else
  echo "bench_scaling did not build (see $out/build.log): tessaline's side is left out"
  rm -f "$out/bench_scaling.json"
fi

# shellcheck disable=SC2086
$py "$here/graph_tool_scaling.py" "$graphs" ${GRAPHS:-} --out "$out/graph_tool.json"
# shellcheck disable=SC2086
Rscript "$here/igraph_scaling.R" "$graphs" ${GRAPHS:-} >"$out/igraph.json"
Rscript "$here/igraph_small_world.R" "$graphs/gnm_1000_5000.txt" 100 10 >"$out/igraph_small_world.json"
if [ "${SKIP_NETWORKX:-0}" != 1 ]; then
  nrand=${NX_NRAND:-1}
  $py "$here/networkx_small_world.py" "$graphs/ws_300_k10_p0.1.txt" --nrand "$nrand" --swaps 10 \
    >"$out/networkx_small_world.json"
  Rscript "$here/tessaline_small_world.R" "$graphs/ws_300_k10_p0.1.txt" 100 10 \
    >"$out/tessaline_small_world_300.json"
fi

$py "$here/scaling_table.py" "$out" | tee "$out/table.md"
