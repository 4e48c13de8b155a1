# The cohort call against one tl_small_world() per network in a loop, and
# the native batch of one network's references against one .Call per
# reference, on the same graphs in one run. Usage:
#   Rscript bench/cohort_batch.R OLD_LIB NEW_LIB [workers]
# where OLD_LIB holds a build of the package before the batch and the
# cohort call, NEW_LIB the current one. Prints elapsed-time ratios only.
args <- commandArgs(trailingOnly = TRUE)
old_lib <- args[[1L]]
new_lib <- args[[2L]]
workers <- if (length(args) >= 3L) as.integer(args[[3L]]) else 4L

make_networks <- function(count, n, m) {
  set.seed(1)
  lapply(seq_len(count), function(i) {
    repeat {
      a <- matrix(0L, n, n)
      a[sample(which(upper.tri(a)), m)] <- 1L
      a <- a + t(a)
      if (igraph::is_connected(igraph::graph_from_adjacency_matrix(a, mode = "undirected"))) return(a)
    }
  })
}
networks <- make_networks(24L, 90L, 400L)

time_in_plan <- function(lib, plan, code, no_delay = FALSE) {
  script <- tempfile(fileext = ".R")
  saveRDS(networks, nets <- tempfile(fileext = ".rds"))
  writeLines(c(sprintf("library(tessaline, lib.loc = %s)", deparse(lib)),
               sprintf("networks <- readRDS(%s)", deparse(nets)),
               if (no_delay) "options(socketOptions = 'no-delay')",
               sprintf("future::plan(%s)", plan),
               "invisible(tl_small_world(networks[[1]], nrand = 2, seed = 1))",
               "t <- system.time({", code, "})[['elapsed']]", "cat(t, '\\n')"), script)
  # R_LIBS: the workers of a multisession plan find the package there.
  as.numeric(system2(file.path(R.home("bin"), "Rscript"), c("--vanilla", script), stdout = TRUE,
                     env = paste0("R_LIBS=", lib)))
}
loop <- "for (i in seq_along(networks)) tl_small_world(networks[[i]], nrand = 20, seed = i, lattice_swaps = 100)"
cohort <- "tl_small_world(networks, nrand = 20, seed = 1, lattice_swaps = 100)"
# Without the latticization, whose effort depends on its draws: the same
# work before and now, so the ratio is the overhead per reference.
single_old <- "tl_small_world(networks[[1]], nrand = 400, seed = 1, lattice = 'none')"
plans <- c(sequential = "future::sequential",
           multisession = sprintf("future::multisession, workers = %d", workers),
           `no-delay` = sprintf("future::multisession, workers = %d", workers))
for (p in names(plans)) {
  time_in <- function(lib, plan, code) time_in_plan(lib, plan, code, no_delay = p == "no-delay")
  old <- time_in(old_lib, plans[[p]], loop)
  new_loop <- time_in(new_lib, plans[[p]], loop)
  new <- time_in(new_lib, plans[[p]], cohort)
  cat(sprintf("%-12s 24 networks (n = 90, m = 400, nrand = 20): before / cohort call = %.2f, before / loop now = %.2f\n",
              p, old / new, old / new_loop))
  old1 <- time_in(old_lib, plans[[p]], single_old)
  new1 <- time_in(new_lib, plans[[p]], single_old)
  cat(sprintf("%-12s one network, nrand = 400, lattice = 'none': before / now = %.2f\n", p, old1 / new1))
}
