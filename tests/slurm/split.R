# Run by tests/slurm/run.sh inside a one-node Slurm cluster it started:
# future's batchtools_slurm backend must give the one-process bits for
# (a) one network split by sources and (b) a cohort of small-world
# analyses, each future a Slurm job.
#
#   Rscript split.R slurm.tmpl
args <- commandArgs(trailingOnly = TRUE)
template <- args[[1L]]
suppressPackageStartupMessages({
  library(tessaline)
  library(future)
})

failures <- 0L
check <- function(what, got, want) {
  ok <- identical(got, want)
  cat(sprintf("%-4s %s\n", if (ok) "ok" else "FAIL", what))
  if (!ok) {
    cat("  got:  ", format(unlist(got), digits = 17), "\n  want: ", format(unlist(want), digits = 17), "\n")
    failures <<- failures + 1L
  }
}

# (a) One network of 3000 nodes (a ring of 3000 with 3000 random chords, a
# few nodes cut off so that the largest component's seed is not node 1),
# as a sparse matrix.
set.seed(20261221)
n <- 3000L
ring <- cbind(seq_len(n), c(seq_len(n)[-1L], 1L))
chords <- cbind(sample.int(n, n, replace = TRUE), sample.int(n, n, replace = TRUE))
ends <- rbind(ring, chords)
ends <- ends[ends[, 1L] != ends[, 2L] & ends[, 1L] > 3L & ends[, 2L] > 3L, ]
network <- Matrix::sparseMatrix(i = c(ends[, 1L], ends[, 2L]), j = c(ends[, 2L], ends[, 1L]), x = 1,
                                dims = c(n, n))
network@x[] <- 1

# (b) A cohort of small-world analyses: six networks of 60 nodes, one
# future (one Slurm job) per network.
cohort <- lapply(1:6, function(i) {
  set.seed(i)
  tl_random_graph(60L, 240L)
})
analyse <- function() as.data.frame(tl_small_world(cohort, nrand = 4, seed = 7, efficiency = TRUE))

plan(sequential)
one_process <- list(L = tl_path_length(network), E = tl_efficiency(network)$efficiency)
cohort_sequential <- analyse()

plan(future.batchtools::batchtools_slurm, template = template)
started <- Sys.time()
split <- list(L = tl_path_length(network, split = 4L), E = tl_efficiency(network, split = 4L)$efficiency)
cohort_slurm <- analyse()
plan(sequential)

check(sprintf("L of %d nodes, split = 4 on Slurm, identical to one process", n), split$L, one_process$L)
check(sprintf("E of %d nodes, split = 4 on Slurm, identical to one process", n), split$E, one_process$E)
check(sprintf("cohort of %d small-world analyses on Slurm, as.data.frame identical to sequential", length(cohort)),
      cohort_slurm, cohort_sequential)
cat(sprintf("slurm jobs took %.1f s\n", as.double(Sys.time() - started, units = "secs")))
quit(status = if (failures == 0L) 0L else 1L)
