# The package's sparse path beside igraph, on G(100000, 10^6) given as a
# dgCMatrix (and as the igraph graph it was made from):
#
#   Rscript bench/sparse_package.R [threads]
#
# needs the package, igraph and Matrix installed (R_LIBS pointing at a
# library that holds the package), and /usr/bin/time. Every measurement runs
# in a fresh Rscript under /usr/bin/time -v, one run each:
# - time: the elapsed seconds of the one call, the package's reading of its
#   input included (tl_* on the dgCMatrix), beside igraph's call on the same
#   graph. The conversion alone (the dgCMatrix to the edges the native
#   routine reads) is its own row.
# - peak memory: the process's maximum resident size, and how far it rose
#   above the resident size with the graph built, before the call.
# igraph's hop measures over all pairs (mean_distance, global_efficiency)
# take one search per node; at this size they run for hours, so igraph's
# rows for L and E time distances() from 1000 of the sources and scale by
# n / 1000 (marked "scaled"), which is what its full call would take at best.

args <- commandArgs(trailingOnly = TRUE)
n <- 100000L
m <- 1000000L
sample_sources <- 1000L

status_bytes <- function(field) {
  line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) * 1024
}

# One measurement, in this process: prints "seconds rss_before_bytes".
child <- function(case, threads) {
  suppressPackageStartupMessages({
    library(tessaline)
    library(Matrix)
  })
  set.seed(1)
  g <- igraph::sample_gnm(n, m)
  adj <- igraph::as_adjacency_matrix(g, sparse = TRUE)
  stopifnot(is(adj, "dgCMatrix"))
  sources <- sample.int(n, sample_sources)
  gc()
  before <- status_bytes("VmRSS")
  call <- switch(case,
    conversion = quote(tessaline:::graph_of(adj, NULL, NULL, NULL, NULL)),
    components = quote(tl_components(adj)),
    components_igraph = quote(igraph::components(g)),
    degree = quote(tl_degree(adj)),
    degree_igraph = quote(igraph::degree(g)),
    clustering = quote(tl_clustering(adj, threads = threads)),
    clustering_igraph = quote(igraph::transitivity(g, type = "local")),
    path_length = quote(tl_path_length(adj, threads = threads)),
    efficiency = quote(tl_efficiency(adj, threads = threads)),
    hops_igraph = quote(igraph::distances(g, sources)))
  seconds <- system.time(eval(call))[["elapsed"]]
  cat(sprintf("result %.6f %.0f\n", seconds, before))
}

run <- function(case, threads) {
  script <- normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE)))
  out <- system2("/usr/bin/time", c("-v", file.path(R.home("bin"), "Rscript"), shQuote(script), "--child",
                                    case, threads), stdout = TRUE, stderr = TRUE)
  result <- as.numeric(strsplit(sub("^result ", "", grep("^result ", out, value = TRUE)), " ")[[1L]])
  peak <- as.numeric(gsub("[^0-9]", "", grep("Maximum resident set size", out, value = TRUE))) * 1024
  list(seconds = result[[1L]], peak = peak, rise = peak - result[[2L]])
}

if (length(args) >= 1L && args[[1L]] == "--child") {
  child(args[[2L]], as.integer(args[[3L]]))
  quit(save = "no")
}

threads <- if (length(args)) as.integer(args[[1L]]) else 4L
rows <- list(
  c("conversion", "conversion", NA),
  c("components", "components", "components_igraph"),
  c("degree", "degree", "degree_igraph"),
  c("clustering", "clustering", "clustering_igraph"),
  c("L", "path_length", "hops_igraph"),
  c("E", "efficiency", "hops_igraph"))
cat(sprintf("G(%d, %d) as a dgCMatrix, %d threads for tessaline; igraph %s, one run each\n", n, m, threads,
            as.character(packageVersion("igraph"))))
cat(sprintf("%-11s %9s %9s %8s %11s %11s %11s\n", "measure", "tl s", "igraph s", "ratio", "tl peak MB",
            "tl rise MB", "ig peak MB"))
hops <- NULL
for (row in rows) {
  ours <- run(row[[2L]], threads)
  theirs <- if (is.na(row[[3L]])) NULL else if (row[[3L]] == "hops_igraph" && !is.null(hops)) hops else run(row[[3L]], threads)
  scaled <- !is.null(theirs) && row[[3L]] == "hops_igraph"
  if (scaled) {
    hops <- theirs
    theirs$seconds <- theirs$seconds * n / sample_sources
  }
  cat(sprintf("%-11s %9.3f %9s %8s %11.0f %11.0f %11s%s\n", row[[1L]], ours$seconds,
              if (is.null(theirs)) "" else sprintf("%.3f", theirs$seconds),
              if (is.null(theirs)) "" else sprintf("%.2f", theirs$seconds / ours$seconds),
              ours$peak / 2^20, ours$rise / 2^20,
              if (is.null(theirs)) "" else sprintf("%.0f", theirs$peak / 2^20),
              if (scaled) "  (igraph scaled from 1000 sources)" else ""))
}
