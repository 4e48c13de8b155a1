#!/bin/sh
# Betweenness at n = 10^5 beside graph-tool (THREADS threads) and igraph (one
# thread), each run its own process under /usr/bin/time -v, so that each
# JSON line carries that process's peak resident memory; all in one run.
# The graphs are voxel_graphs.py's G(n, 10 n) and the 10^6 closest pairs of
# 10^5 uniform points in the unit cube. Every tool sums the dependencies of
# the same sources, 0 .. SOURCES - 1 (the nodes are numbered at random, so
# they are a uniform sample); tessaline also at 1 and 4 threads, with a
# hash of its values' bits that must be the same at every count. Prints the
# lines and writes them to OUT/runs.jsonl.
#
# Usage: bench/peers/betweenness_run.sh [OUT_FOLDER]   (default build-bench/betweenness)
#
# Environment:
#   BENCH_BUILD  the build folder holding bench/tessaline_bench_betweenness
#                (default build-bench)
#   THREADS      tessaline's and graph-tool's threads (default 15)
#   SOURCES      the sources of every run (default 2000; 0 for all n)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-bench/betweenness}
bench=${BENCH_BUILD:-$root/build-bench}/bench/tessaline_bench_betweenness
threads=${THREADS:-15}
sources=${SOURCES:-2000}
py=/usr/bin/python3  # Debian's python, which has python3-graph-tool
mkdir -p "$out"
: >"$out/runs.jsonl"
[ -s "$out/gnm.txt" ] && [ -s "$out/spatial.txt" ] || "$py" "$here/voxel_graphs.py" "$out"

timed() {  # command...: its JSON line with the peak memory added
  /usr/bin/time -v "$@" >"$out/line.json" 2>"$out/time.txt"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt")
  line=$(sed "s/}\$/, \"peak_rss_mb\": $((rss / 1024))}/" "$out/line.json")
  echo "$line" | tee -a "$out/runs.jsonl"
}

for kind in gnm spatial; do
  file=$out/$kind.txt
  for t in "$threads" 4 1; do timed "$bench" tessaline "$file" "$t" "$sources"; done
  timed "$py" "$here/graph_tool_betweenness.py" "$file" "$threads" "$sources"
  timed "$bench" igraph "$file" "$sources"
done
