# The package's weighted measures on the sparse form beside igraph, on
# G(20000, 200000) with a length on every edge, given as an igraph graph:
#
#   Rscript bench/sparse_weighted.R [threads] [igraph_sources]
#
# needs the package and igraph installed (R_LIBS pointing at a library that
# holds the package), and /usr/bin/time. Every measurement runs in a fresh
# Rscript under /usr/bin/time -v, one run each, and prints the elapsed
# seconds of its one call and the process's peak resident size (and its rise
# above the resident size with the graph built, before the call).
# - tessaline: tl_efficiency(g, lengths) (the efficiency alone, no distance
#   matrix) and tl_mean_path_length(g, lengths) (every node's mean), one
#   Dijkstra search per node over the edges.
# - igraph: global_efficiency(g, weights = ) and mean_distance(g, weights =),
#   one search per node on one thread. With igraph_sources > 0 they are
#   replaced by distances(g, sources, weights = ) from that many random
#   sources, scaled by n / igraph_sources (marked "scaled").

args <- commandArgs(trailingOnly = TRUE)
n <- 20000L
m <- 200000L

status_bytes <- function(field) {
  line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) * 1024
}

child <- function(case, threads, sources) {
  suppressPackageStartupMessages(library(tessaline))
  set.seed(1)
  g <- igraph::sample_gnm(n, m)
  lengths <- runif(m, 0.5, 2)
  from <- sample.int(n, max(1L, sources))
  gc()
  before <- status_bytes("VmRSS")
  call <- switch(case,
    efficiency = quote(tl_efficiency(g, lengths, threads = threads)),
    mean_path_length = quote(tl_mean_path_length(g, lengths, threads = threads)),
    efficiency_igraph = quote(igraph::global_efficiency(g, weights = lengths)),
    mean_path_length_igraph = quote(igraph::mean_distance(g, weights = lengths)),
    distances_igraph = quote(igraph::distances(g, from, weights = lengths)))
  seconds <- system.time(eval(call))[["elapsed"]]
  cat(sprintf("result %.6f %.0f\n", seconds, before))
}

run <- function(case, threads, sources) {
  script <- normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE)))
  out <- system2("/usr/bin/time", c("-v", file.path(R.home("bin"), "Rscript"), shQuote(script), "--child",
                                    case, threads, sources), stdout = TRUE, stderr = TRUE)
  result <- as.numeric(strsplit(sub("^result ", "", grep("^result ", out, value = TRUE)), " ")[[1L]])
  peak <- as.numeric(gsub("[^0-9]", "", grep("Maximum resident set size", out, value = TRUE))) * 1024
  list(seconds = result[[1L]], peak = peak, rise = peak - result[[2L]])
}

if (length(args) >= 1L && args[[1L]] == "--child") {
  child(args[[2L]], as.integer(args[[3L]]), as.integer(args[[4L]]))
  quit(save = "no")
}

threads <- if (length(args) >= 1L) as.integer(args[[1L]]) else 4L
sources <- if (length(args) >= 2L) as.integer(args[[2L]]) else 0L
cat(sprintf("G(%d, %d), lengths uniform in [0.5, 2], an igraph graph; %d threads for tessaline; igraph %s on one\n",
            n, m, threads, as.character(packageVersion("igraph"))))
cat(sprintf("%-17s %9s %9s %8s %11s %11s %11s\n", "measure", "tl s", "igraph s", "ratio", "tl peak MB",
            "tl rise MB", "ig peak MB"))
scaled <- NULL
for (measure in c("efficiency", "mean_path_length")) {
  ours <- run(measure, threads, sources)
  if (sources > 0L) {
    if (is.null(scaled)) {
      scaled <- run("distances_igraph", 1L, sources)
      scaled$seconds <- scaled$seconds * n / sources
    }
    theirs <- scaled
  } else {
    theirs <- run(paste0(measure, "_igraph"), 1L, sources)
  }
  cat(sprintf("%-17s %9.3f %9.3f %8.2f %11.0f %11.0f %11.0f%s\n", measure, ours$seconds, theirs$seconds,
              theirs$seconds / ours$seconds, ours$peak / 2^20, ours$rise / 2^20, theirs$peak / 2^20,
              if (sources > 0L) sprintf("  (igraph scaled from %d sources)", sources) else ""))
}
