#!/bin/sh
# The README's speed table: G(n, 10 n) for n = 10000, 20000 and 50000
# (mean degree 20, bench_sparse write gnm), components, clustering, L and E
# by tessaline on 1 and on THREADS threads, igraph on 1 and graph-tool on 1
# and on THREADS, each run its own process under /usr/bin/time -v, one after
# another on the same edge list. bench/peers/speed_table.py OUT/runs.jsonl
# prints the ratios.
#
# A peer's all-pairs search that would take minutes runs from a subset of
# SOURCES sources and is scaled by n / SOURCES (marked scaled_from): igraph
# from n = SCALE_FROM on, graph-tool on one thread from that n on.
#
# Usage: bench/peers/speed_run.sh [OUT_FOLDER]   (default build-bench/speed)
# Environment: SPARSE_BUILD (default build-bench), THREADS (default 15),
#   SIZES (default "10000 20000 50000"), SOURCES (default 2000),
#   SCALE_FROM (default 20000).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-bench/speed}
bench=${SPARSE_BUILD:-$root/build-bench}/bench/tessaline_bench_sparse
threads=${THREADS:-15}
sources=${SOURCES:-2000}
scale_from=${SCALE_FROM:-20000}
py=/usr/bin/python3
mkdir -p "$out"
: >"$out/runs.jsonl"

timed() {  # command...: its JSON line with the peak memory added
  /usr/bin/time -v "$@" >"$out/line.json" 2>"$out/time.txt"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt")
  line=$(sed "s/}\$/, \"peak_rss_mb\": $((rss / 1024))}/" "$out/line.json")
  echo "$line" | tee -a "$out/runs.jsonl"
}

for n in ${SIZES:-10000 20000 50000}; do
  file=$out/gnm_${n}_20.txt
  [ -s "$file" ] || "$bench" write gnm "$n" 20 $((n + 1)) "$file"
  subset=0
  [ "$n" -ge "$scale_from" ] && subset=$sources
  for m in components clustering L E; do
    for t in 1 "$threads"; do timed "$bench" tessaline "$file" "$m" "$t"; done
  done
  for m in components clustering; do timed "$bench" igraph "$file" "$m"; done
  if [ "$subset" -gt 0 ]; then
    timed "$bench" igraph "$file" L 1 "$subset"  # the same searches stand for E
  else
    for m in L E; do timed "$bench" igraph "$file" "$m"; done
  fi
  for m in components clustering; do
    for t in 1 "$threads"; do timed "$py" "$here/graph_tool_sparse.py" "$file" "$m" "$t"; done
  done
  timed "$py" "$here/graph_tool_sparse.py" "$file" hops 1 "$subset"
  timed "$py" "$here/graph_tool_sparse.py" "$file" hops "$threads"
done
