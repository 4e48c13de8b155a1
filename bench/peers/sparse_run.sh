#!/bin/sh
# The sparse forms at voxel scale beside igraph (1 thread) and graph-tool
# (all threads), one measure per process under /usr/bin/time -v, so that each
# line carries that process's peak resident memory. Prints one JSON line per
# run (time's figure added as peak_rss_mb) and writes them to OUT/runs.jsonl.
#
# Usage: bench/peers/sparse_run.sh [OUT_FOLDER]   (default build-bench/sparse)
#
# Environment:
#   SPARSE_BUILD   the build folder holding bench/tessaline_bench_sparse
#                  (default build-bench; make bench-build builds it)
#   THREADS        tessaline's and graph-tool's threads (default: all cores)
#   PARTS          which of peers, 100k, million to run (default all three)
#   LIMIT          seconds a run may take before it is stopped and reported
#                  as such (default 1800)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-bench/sparse}
bench=${SPARSE_BUILD:-$root/build-bench}/bench/tessaline_bench_sparse
threads=${THREADS:-$(nproc)}
parts=${PARTS:-peers 100k million}
py=/usr/bin/python3  # Debian's python, which has python3-graph-tool
mkdir -p "$out"
: >"$out/runs.jsonl"

graph() {  # kind n degree seed
  file=$out/$1_$2_$3.txt
  [ -s "$file" ] || "$bench" write "$1" "$2" "$3" "$4" "$file"
  echo "$file"
}

timed() {  # command...: its JSON line with the peak memory added
  if ! timeout "${LIMIT:-1800}" /usr/bin/time -v "$@" >"$out/line.json" 2>"$out/time.txt"; then
    echo "{\"stopped\": \"$*\", \"after_seconds\": ${LIMIT:-1800}}" | tee -a "$out/runs.jsonl"
    return 0
  fi
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt")
  line=$(sed "s/}\$/, \"peak_rss_mb\": $((rss / 1024))}/" "$out/line.json")
  echo "$line" | tee -a "$out/runs.jsonl"
}

for part in $parts; do
  case $part in
    peers)
      for n in 20000 50000; do
        for kind in gnm spatial; do
          file=$(graph "$kind" "$n" 20 $((n + 1)))
          for m in components clustering L E; do timed "$bench" tessaline "$file" "$m" "$threads"; done
          for m in components clustering L E; do timed "$bench" igraph "$file" "$m"; done
          for m in components clustering hops; do timed "$py" "$here/graph_tool_sparse.py" "$file" "$m" "$threads"; done
        done
      done
      ;;
    100k)
      for kind in gnm spatial; do
        file=$(graph "$kind" 100000 20 7)
        for m in components clustering L E; do timed "$bench" tessaline "$file" "$m" "$threads"; done
      done
      ;;
    million)
      file=$(graph gnm 1000000 10 11)
      for m in components degree clustering L; do timed "$bench" tessaline "$file" "$m" "$threads"; done
      ;;
  esac
done
