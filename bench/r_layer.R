# What the R package's layer costs on top of the native work, at n = 12000:
#
#   Rscript bench/r_layer.R [n]
#
# needs the package installed (R CMD INSTALL rpackage, or R_LIBS pointing at
# a library that holds it). Every measurement runs in a fresh Rscript:
# - time: tl_degree() against the registered native routine it calls, given
#   the same integer matrix (the native routine without the 0/1 check, the
#   names and the loop handling), and the raw .C("Rkfun"), median of 5
#   after one warm-up;
# - peak memory: the peak resident size of the process during one call
#   (VmHWM of /proc/self/status, reset just before it through clear_refs),
#   over the resident size before it, in units of the n x n distance matrix.
#   The input is already resident before the call, so this is what the call
#   adds to it: tl_efficiency with unit lengths on 8 threads and on 1, with a
#   matrix of lengths on 8, and the raw .C("Refficiencyfun") for comparison.

args <- commandArgs(trailingOnly = TRUE)

status_bytes <- function(field) {
  line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) * 1024
}

median_seconds <- function(f, runs = 5) {
  f()
  median(vapply(seq_len(runs), function(i) system.time(f())[["elapsed"]], 0))
}

# One measurement, in this process.
child <- function(case, n) {
  suppressPackageStartupMessages(library(tessaline))
  set.seed(1)
  adj <- tl_random_graph(n, 5 * n)
  if (case == "degree") {
    native <- median_seconds(function() .Call(tessaline:::C_degree, adj, TRUE))
    layer <- median_seconds(function() tl_degree(adj))
    raw <- median_seconds(function() .C("Rkfun", n, adj, degree = double(n), PACKAGE = "tessaline"))
    cat(sprintf("degree %.4f %.4f %.4f\n", native, layer, raw))
    return(invisible())
  }
  lengths <- if (case == "efficiency_lengths") {
    w <- matrix(runif(n * n), n, n)
    w + t(w)
  }
  call <- switch(case,
    efficiency = quote(tl_efficiency(adj, threads = 8)),
    efficiency_1_thread = quote(tl_efficiency(adj, threads = 1)),
    efficiency_lengths = quote(tl_efficiency(adj, lengths, threads = 8)),
    efficiency_raw = quote(.C("Refficiencyfun", n, adj, rep(1, n * n), mean_path_length = double(n),
                              efficiency = double(1), distances = double(n * n), PACKAGE = "tessaline")))
  invisible(gc())
  before <- status_bytes("VmRSS")
  writeLines("5", "/proc/self/clear_refs")
  seconds <- system.time(result <- eval(call))[["elapsed"]]
  peak <- status_bytes("VmHWM")
  cat(sprintf("%s %.0f %.0f %.1f\n", case, before, peak, seconds))
}

if (length(args) >= 2L && args[[1L]] == "--child") {
  child(args[[2L]], as.integer(args[[3L]]))
  quit(save = "no")
}

n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 12000L
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
run_child <- function(case) {
  out <- system2(file.path(R.home("bin"), "Rscript"), c("--vanilla", shQuote(script), "--child", case, n),
                 stdout = TRUE)
  strsplit(tail(out, 1L), " ")[[1L]]
}

cat(sprintf("n = %d, G(n, m = 5n) from tl_random_graph, one run on %s\n\n", n, Sys.info()[["nodename"]]))
d <- as.numeric(run_child("degree")[2:4])
cat(sprintf("tl_degree %.3f s, its native routine %.3f s: ratio %.2f (target at most 2)\n", d[[2]], d[[1]],
            d[[2]] / d[[1]]))
cat(sprintf("raw .C(\"Rkfun\") %.3f s (copies its arguments)\n\n", d[[3]]))

distance_matrix <- 8 * as.double(n)^2
cat(sprintf("peak memory of one call beyond the resident input, in distance matrices (%.2f GB each):\n",
            distance_matrix / 1e9))
for (case in c("efficiency", "efficiency_1_thread", "efficiency_lengths", "efficiency_raw")) {
  r <- as.numeric(run_child(case)[2:4])
  cat(sprintf("  %-20s %5.2f  (resident before %.2f GB, peak %.2f GB, %.1f s)\n", case,
              (r[[2]] - r[[1]]) / distance_matrix, r[[1]] / 1e9, r[[2]] / 1e9, r[[3]]))
}
cat("target: tl_efficiency adds at most 2 distance matrices to its input\n")
