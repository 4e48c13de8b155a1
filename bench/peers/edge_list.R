# Reading the edge lists of make_graphs.py into the forms the R benchmarks
# need: an igraph graph with its edge lengths, and the 0/1 integer matrix the
# tessaline package reads. Sourced by the other R scripts of this folder.

read_edge_list <- function(path) {
  header <- scan(path, what = integer(), n = 2L, quiet = TRUE)
  body <- utils::read.table(path, skip = 1L, colClasses = c("integer", "integer", "numeric"),
                            col.names = c("i", "j", "w"))
  stopifnot(nrow(body) == header[2L])
  list(n = header[1L], from = body$i, to = body$j, weight = body$w,
       name = sub("[.]txt$", "", basename(path)))
}

as_igraph_graph <- function(el) {
  g <- igraph::make_empty_graph(n = el$n, directed = FALSE)
  igraph::add_edges(g, rbind(el$from + 1L, el$to + 1L), attr = list(weight = el$weight))
}

as_adjacency <- function(el) {
  adj <- matrix(0L, el$n, el$n)
  adj[cbind(el$from + 1L, el$to + 1L)] <- 1L
  adj[cbind(el$to + 1L, el$from + 1L)] <- 1L
  adj
}

# The folder of the running script, so that the scripts find each other.
script_dir <- function() {
  file_arg <- grep("^--file=", commandArgs(trailingOnly = FALSE), value = TRUE)
  if (length(file_arg) == 0L) return(getwd())
  dirname(normalizePath(sub("^--file=", "", file_arg[1L])))
}

# Best wall time of up to `repeats` timings of expr, one timing once a run
# takes longer than `slow` seconds. A run under 50 ms is timed in a batch of
# runs long enough for the clock (system.time counts milliseconds), divided
# by the batch.
best_time <- function(expr, repeats = 3L, slow = 10) {
  run <- substitute(expr)
  env <- parent.frame()
  timed <- function(batch) {
    gc(verbose = FALSE)
    unname(system.time(for (b in seq_len(batch)) eval(run, env))["elapsed"]) / batch
  }
  first <- timed(1L)
  batch <- if (first < 0.05) as.integer(ceiling(0.2 / max(first, 0.001))) else 1L
  times <- if (batch > 1L) numeric(0) else first
  while (length(times) < repeats && (length(times) == 0L || times[length(times)] <= slow)) {
    times <- c(times, timed(batch))
  }
  list(seconds = min(times), runs = length(times) * batch)
}
