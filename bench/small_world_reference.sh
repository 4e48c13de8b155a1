#!/bin/sh
# Runs each benchmark of tessaline_bench_small_world_reference in its own
# process under /usr/bin/time -v and prints, per benchmark, Google
# Benchmark's line (wall time per build and measure, heap peak) and the
# process's peak resident memory. BIN defaults to build-bench's binary.
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF
#   cmake --build build-bench -j4 --target tessaline_bench_small_world_reference
#   sh bench/small_world_reference.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${BIN:-$root/build-bench/bench/tessaline_bench_small_world_reference}
for model in 0 1 2 3; do
  for form in RowBits Sparse; do
    out=$(/usr/bin/time -v "$bin" --benchmark_filter="^$form/$model/" 2>&1)
    line=$(printf '%s\n' "$out" | grep "^$form/$model/")
    rss=$(printf '%s\n' "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
    printf '%s max_rss_MiB=%s\n' "$line" "$((rss / 1024))"
  done
done
for form in NetworkMatrix/1 NetworkMatrix/0 NetworkEdgesWithoutE; do
  out=$(/usr/bin/time -v "$bin" --benchmark_filter="^$form/" 2>&1)
  line=$(printf '%s\n' "$out" | grep "^$form/")
  rss=$(printf '%s\n' "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  printf '%s max_rss_MiB=%s\n' "$line" "$((rss / 1024))"
done
