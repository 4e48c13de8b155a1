# The whole-graph L and E of one network split by sources over 4 local
# multisession workers (1 thread each), against one process on 1 thread and
# one process on 4 threads, on G(100000, 10^6) (mean degree 20) given as a
# dgCMatrix:
#
#   R_LIBS=build/rlib Rscript bench/split_sources.R [n] [workers]
#
# One run of each, side by side in one session on the same graph; each
# result checked identical() to the one-process, one-thread value. The
# workers are started (and have loaded the package) before the clock runs,
# as they are once per session; the time of the split includes sending each
# worker the edge list and combining the counts. Peak memory: VmHWM of this
# process and of each worker after its range.
args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 100000L
workers <- if (length(args) >= 2L) as.integer(args[[2L]]) else 4L
suppressPackageStartupMessages({
  library(tessaline)
  library(Matrix)
  library(future)
})

peak_mb <- function() {
  line <- grep("^VmHWM:", readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) / 1024
}

# G(n, m) with m = 10 n edges: distinct pairs drawn from R's generator,
# read both ways.
set.seed(1)
m <- 10 * n
pairs <- matrix(integer(0), 0, 2)
while (nrow(pairs) < m) {
  draw <- cbind(sample.int(n, m, replace = TRUE), sample.int(n, m, replace = TRUE))
  draw <- draw[draw[, 1L] < draw[, 2L], , drop = FALSE]
  pairs <- unique(rbind(pairs, draw))
}
pairs <- pairs[seq_len(m), ]
adj <- sparseMatrix(i = c(pairs[, 1L], pairs[, 2L]), j = c(pairs[, 2L], pairs[, 1L]), x = 1, dims = c(n, n))
stopifnot(is(adj, "dgCMatrix"))
rm(pairs)

time_of <- function(expr) {
  start <- proc.time()[["elapsed"]]
  value <- force(expr)
  list(value = value, seconds = proc.time()[["elapsed"]] - start)
}

plan(sequential)
one <- list(L = time_of(tl_path_length(adj, threads = 1L)),
            E = time_of(tl_efficiency(adj, threads = 1L)$efficiency))
threaded <- list(L = time_of(tl_path_length(adj, threads = 4L)),
                 E = time_of(tl_efficiency(adj, threads = 4L)$efficiency))
main_peak <- peak_mb()

plan(multisession, workers = workers)
# Start every worker and load the package there.
invisible(future.apply::future_lapply(seq_len(workers), function(i) {
  library(tessaline)
  Sys.getpid()
}))
split <- list(L = time_of(tl_path_length(adj, threads = 1L, split = workers)),
              E = time_of(tl_efficiency(adj, threads = 1L, split = workers)$efficiency))
worker_peaks <- unlist(future.apply::future_lapply(seq_len(workers), function(i) {
  line <- grep("^VmHWM:", readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) / 1024
}))
plan(sequential)

cat(sprintf("G(%d, %d) as a dgCMatrix; %d multisession workers\n", n, m, workers))
cat(sprintf("%-2s  %-10s %-10s %-10s  %-20s %-20s  %s\n", "", "1 thread", "4 threads", "split",
            "1 thread / split", "1 thread / 4 threads", "identical"))
for (measure in c("L", "E")) {
  same <- identical(split[[measure]]$value, one[[measure]]$value) &&
    identical(threaded[[measure]]$value, one[[measure]]$value)
  cat(sprintf("%-2s  %-10.2f %-10.2f %-10.2f  %-20.2f %-20.2f  %s\n", measure, one[[measure]]$seconds,
              threaded[[measure]]$seconds, split[[measure]]$seconds,
              one[[measure]]$seconds / split[[measure]]$seconds,
              one[[measure]]$seconds / threaded[[measure]]$seconds, same))
}
cat(sprintf("peak memory: this process %.0f MB (graph, one-process runs); workers %s MB\n", main_peak,
            paste(sprintf("%.0f", worker_peaks), collapse = ", ")))
