# Times tessaline's tl_small_world() when the package is installed.
#
# As a script: Rscript tessaline_small_world.R GRAPH_FILE NRAND SWAPS_PER_EDGE
# prints JSON. Sourced (igraph_small_world.R), it defines
# time_tessaline_small_world() for the same R session as the peer.
#
# Worker counts come from TESSALINE_WORKERS (default "1,8"): 1 runs under
# future's sequential plan, k > 1 under plan(multisession, workers = k). Each
# run starts from set.seed(1), so every run computes the same result; the
# check below says whether the runs agreed.

time_tessaline_small_world <- function(adjacency, nrand, swaps) {
  loaded <- suppressWarnings(suppressPackageStartupMessages(requireNamespace("tessaline", quietly = TRUE)))
  if (!loaded || !exists("tl_small_world", envir = asNamespace("tessaline"))) {
    message("tessaline with tl_small_world() is not installed: its side is skipped")
    return(NULL)
  }
  small_world <- get("tl_small_world", envir = asNamespace("tessaline"))
  workers <- as.integer(strsplit(Sys.getenv("TESSALINE_WORKERS", "1,8"), ",")[[1L]])
  runs <- list()
  values <- list()
  for (k in workers) {
    if (k == 1L) future::plan(future::sequential) else future::plan(future::multisession, workers = k)
    set.seed(1)
    seconds <- unname(system.time(sw <- small_world(adjacency, nrand = nrand, swaps = swaps))["elapsed"])
    values[[length(values) + 1L]] <- sw
    runs[[length(runs) + 1L]] <- list(workers = k, seconds = seconds)
    message(sprintf("tessaline tl_small_world, %d references, %d swaps per edge, %d worker(s): %.3f s",
                    nrand, swaps, k, seconds))
  }
  future::plan(future::sequential)
  same <- all(vapply(values, function(v) identical(unclass(v)[names(unclass(v)) != "call"],
                                                    unclass(values[[1L]])[names(unclass(v)) != "call"]),
                     logical(1)))
  summary_of <- function(v) {
    keep <- intersect(c("sigma", "omega", "C", "L", "E"), names(v))
    lapply(unclass(v)[keep], function(x) if (is.numeric(x) && length(x) == 1L) x else NULL)
  }
  list(version = as.character(utils::packageVersion("tessaline")), runs = runs,
       identical_across_workers = same, values = summary_of(values[[1L]]))
}

if (sys.nframe() == 0L) {
  here <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
  source(file.path(here, "edge_list.R"))
  args <- commandArgs(trailingOnly = TRUE)
  el <- read_edge_list(args[1L])
  result <- list(graph = el$name, n = el$n, m = length(el$from), nrand = as.integer(args[2L]),
                 swaps_per_edge = as.integer(args[3L]))
  result$tessaline <- time_tessaline_small_world(as_adjacency(el), result$nrand, result$swaps_per_edge)
  cat(jsonlite::toJSON(result, auto_unbox = TRUE, digits = NA, pretty = TRUE, null = "null"), "\n")
}
