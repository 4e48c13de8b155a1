# What E_loc costs in tl_small_world() (not a test): the same analysis
# (20 rewired and 20 latticized references, E measured on each) with and
# without local_efficiency = TRUE, on a 90-node region-scale graph and on a
# connected G(1000, 5000), and the same references measured again through
# `references` (kept with keep = TRUE), which draws and swaps nothing. Each
# figure is the median of 3 runs of this one script, quoted as a ratio to
# the run without E_loc on the same graph.
#
#   Rscript bench/small_world_local_efficiency.R [rlib]

args <- commandArgs(trailingOnly = TRUE)
rlib <- if (length(args) >= 1L) args[[1L]] else file.path("build", "rlib")
.libPaths(c(normalizePath(rlib), .libPaths()))
suppressPackageStartupMessages(library(tessaline))

connected_gnm <- function(n, m) {
  repeat {
    a <- tl_random_graph(n, m)
    if (tl_components(a)$count == 1L) return(a)
  }
}

median_time <- function(f) median(replicate(3L, system.time(f())[["elapsed"]]))

set.seed(1)
graphs <- list(`G(90, 800)` = connected_gnm(90L, 800L), `G(1000, 5000)` = connected_gnm(1000L, 5000L))
for (name in names(graphs)) {
  a <- graphs[[name]]
  run <- function(...) suppressWarnings(tl_small_world(a, nrand = 20, efficiency = TRUE, seed = 1, threads = 1L, ...))
  kept <- run(keep = TRUE)$references
  base <- median_time(function() run())
  with_local <- median_time(function() run(local_efficiency = TRUE))
  again <- median_time(function() run(references = kept, local_efficiency = TRUE))
  cat(sprintf("%-14s  local_efficiency = TRUE: %.2f x   the kept references again, with E_loc: %.2f x\n",
              name, with_local / base, again / base))
}
