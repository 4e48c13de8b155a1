# The package at voxel scale, checked against graph-tool and NetworkX:
#
#   Rscript bench/validate_voxel.R [--compare] [FOLDER [THREADS]]
#
# FOLDER (default /tmp/tessaline_voxel) holds the graphs and every result;
# THREADS defaults to 15. Needs the package, Matrix, /usr/bin/time and
# /usr/bin/python3 with numpy, graph-tool and NetworkX.
#
# Two graphs of n = 100000 and m = 10^6 (mean degree 20), written once by
# peers/voxel_graphs.py as edge lists that every tool reads: G(n, m), and the
# m closest pairs of n points uniform in the unit cube.
#
# Ours: every measure runs in a fresh Rscript under /usr/bin/time -v, so its
# peak resident memory is that of the one call (R, the dgCMatrix and the
# call): tl_components, tl_clustering, tl_path_length (the whole graph),
# tl_efficiency (unit lengths) and tl_local_efficiency, each on the graph as
# a dgCMatrix with `threads` threads. The values are saved in FOLDER.
#
# Theirs (peers/graph_tool_voxel.py, started in the background while ours
# run, their results kept in FOLDER and reused by a later run):
# - graph-tool's label_components and local_clustering;
# - graph-tool's distance_histogram over all ordered pairs, on one thread
#   (graph-tool 2.45 miscounts it on several), from which L and E follow
#   exactly: L = sum(h c_h) / sum(c_h) over the pairs of the one component
#   of more than one node (checked), E = sum(c_h / h) / (n (n - 1));
# - graph-tool's shortest_distance from the sources 0, 500, ...: each one's
#   count of nodes at every hop count, beside the same integers of ours
#   (the per-range counts that the `split` option combines), and its reached
#   count and hop sum (the figure: the number of sources that differ);
# - NetworkX's local efficiency of 2000 nodes drawn with a fixed seed, each
#   the global_efficiency of the subgraph induced by its neighbours (what
#   networkx.local_efficiency averages), beside our value of the same node.
#
# Prints, per graph and measure, the largest absolute difference (integers:
# the number of nodes whose component differs) and the peak resident memory
# of our call.

args <- commandArgs(trailingOnly = TRUE)

status_bytes <- function(field) {
  line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line)) * 1024
}

read_edges <- function(path) {
  header <- scan(path, what = integer(), n = 2L, quiet = TRUE)
  body <- matrix(scan(path, what = integer(), skip = 1L, quiet = TRUE), ncol = 2L, byrow = TRUE)
  stopifnot(nrow(body) == header[2L])
  list(n = header[1L], lo = body[, 1L], hi = body[, 2L])
}

# The graph as the symmetric 0/1 dgCMatrix (both triangles stored) that a
# user gets from Matrix or igraph.
as_dgc <- function(el) {
  Matrix::sparseMatrix(i = c(el$lo, el$hi) + 1L, j = c(el$hi, el$lo) + 1L, x = 1,
                       dims = c(el$n, el$n))
}

# One of our measures, in this process: saves its values to `out` and
# prints the resident size before the call.
child <- function(edges, measure, threads, out) {
  suppressPackageStartupMessages({
    library(tessaline)
    library(Matrix)
  })
  adj <- as_dgc(read_edges(edges))
  stopifnot(is(adj, "dgCMatrix"))
  gc()
  before <- status_bytes("VmRSS")
  value <- switch(measure,
    components = tl_components(adj)$membership,
    clustering = tl_clustering(adj, threads = threads),
    path_length = tl_path_length(adj, threads = threads),
    efficiency = tl_efficiency(adj, threads = threads)$efficiency,
    local_efficiency = tl_local_efficiency(adj, threads = threads),
    sources = source_counts(adj, threads))
  saveRDS(value, out)
  cat(sprintf("rss_before %.0f\n", before))
}

# The integers behind L and E for the single sources 0, 500, 1000, ...
# (0-based), through the routine that `split` runs per range of sources:
# each source's count of nodes at every hop count, and its reached count
# and hop sum.
source_counts <- function(adj, threads) {
  graph <- tessaline:::graph_of(adj, NULL, NULL, NULL, NULL)
  e <- tessaline:::edge_form(graph)
  lapply(seq(0L, graph$n - 1L, by = 500L), function(s) {
    counts <- function(measure) {
      .Call(tessaline:::C_range_counts, measure, e$n, e$from, e$to, e$symmetric, s, s + 1L, threads)
    }
    list(source = s, pairs = counts("efficiency")$pairs, path = counts("path_length"))
  })
}

script_path <- function() {
  normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(), value = TRUE)[1L]))
}

run_ours <- function(edges, measure, threads, out) {
  log <- paste0(out, ".log")
  status <- system2("/usr/bin/time",
                    c("-v", file.path(R.home("bin"), "Rscript"), shQuote(script_path()), "--child",
                      shQuote(edges), measure, threads, shQuote(out)),
                    stdout = log, stderr = log)
  if (status != 0L) stop("our ", measure, " on ", edges, " failed:\n", paste(readLines(log), collapse = "\n"))
  read_rss(log)
}

read_rss <- function(log) {
  text <- readLines(log)
  peak <- as.numeric(sub(".*: ", "", grep("Maximum resident set size", text, value = TRUE))) * 1024
  before <- as.numeric(sub("rss_before ", "", grep("^rss_before ", text, value = TRUE)))
  c(peak = peak, before = before)
}

peers <- c("components", "clustering", "hops", "sources", "local_efficiency")

# Starts the peers whose results are not in the folder yet nor on their way; the hop
# histograms take minutes on one thread, so they run beside our calls.
start_peers <- function(folder, graphs) {
  python <- "/usr/bin/python3"
  script <- file.path(dirname(script_path()), "peers", "graph_tool_voxel.py")
  for (g in graphs) for (p in peers) {
    out <- file.path(folder, sprintf("peer_%s.%s", g, p))
    # a log without the result: an earlier run's peer still at work (or
    # failed, which wait_for reports); delete the log to start it afresh
    if (file.exists(out) || file.exists(paste0(out, ".log"))) next
    env <- if (p == "hops") "OMP_NUM_THREADS=1" else character(0)
    system2(python, c(shQuote(script), shQuote(file.path(folder, paste0(g, ".txt"))), shQuote(out), p),
            env = env, stdout = paste0(out, ".log"), stderr = paste0(out, ".log"), wait = FALSE)
  }
}

wait_for <- function(path) {
  while (!file.exists(path)) {
    if (file.exists(paste0(path, ".log")) && any(grepl("Traceback", readLines(paste0(path, ".log"))))) {
      stop("peer failed: ", path, "\n", paste(readLines(paste0(path, ".log")), collapse = "\n"))
    }
    Sys.sleep(5)
  }
  path
}

# Integers: the number of nodes whose component is not the peer's, the two
# partitions matched through each peer label's first node.
components_differ <- function(ours, theirs) {
  first <- match(unique(theirs), theirs)
  mapped <- ours[first][match(theirs, unique(theirs))]
  sum(mapped != ours) + abs(length(unique(ours)) - length(unique(theirs)))
}

compare <- function(folder, g, n, degree, wait_hops) {
  ours <- function(measure) readRDS(file.path(folder, sprintf("ours_%s.%s.rds", g, measure)))
  peer <- function(p) wait_for(file.path(folder, sprintf("peer_%s.%s", g, p)))
  rows <- list()
  add <- function(measure, compared, difference) {
    rows[[length(rows) + 1L]] <<- data.frame(graph = g, measure = measure, compared = compared,
                                             max_abs_diff = difference)
  }

  membership <- ours("components")
  labels <- scan(peer("components"), what = integer(), quiet = TRUE)
  add("components", sprintf("%d nodes, %d components", n, length(unique(labels))),
      components_differ(membership, labels))

  c_ours <- ours("clustering")
  c_theirs <- scan(peer("clustering"), what = numeric(), quiet = TRUE)
  defined <- degree >= 2L
  stopifnot(identical(is.na(c_ours), !defined), all(c_theirs[!defined] == 0))
  add("clustering", sprintf("%d nodes of degree >= 2", sum(defined)),
      max(abs(c_ours[defined] - c_theirs[defined])))
  add("clustering (mean of defined)", "mean()",
      abs(mean(c_ours[defined]) - mean(c_theirs[defined])))

  # Pairs h hops apart, h = 0, 1, ...: the component of more than one node
  # is the only one with pairs, so these are its pairs and L is their mean.
  if (!wait_hops && !file.exists(file.path(folder, sprintf("peer_%s.hops", g)))) {
    add("path_length L", "hop histogram not finished", NA)
    add("efficiency E", "hop histogram not finished", NA)
  } else {
  counts <- scan(peer("hops"), what = numeric(), quiet = TRUE)
  sizes <- table(labels)
  stopifnot(sum(sizes > 1L) == 1L, sum(counts) == max(sizes) * (max(sizes) - 1))
  hops <- seq_along(counts) - 1L
  l_theirs <- sum(hops * counts) / sum(counts)
  e_theirs <- sum(counts[-1L] / hops[-1L]) / (n * (n - 1))
  add("path_length L", sprintf("%.17g", l_theirs), abs(ours("path_length") - l_theirs))
  add("efficiency E", sprintf("%.17g", e_theirs), abs(ours("efficiency") - e_theirs))
  }

  # Integers, per source: nodes at each hop count, nodes reached, hop sum.
  theirs <- lapply(strsplit(readLines(peer("sources")), " "), as.numeric)
  mine <- ours("sources")
  stopifnot(length(theirs) == length(mine))
  wrong <- sum(mapply(function(t, o) {
    c_t <- t[-1L]
    c_o <- o$pairs[-1L]  # entry 1 is 0 hops
    length(c_o) <- max(length(c_o), length(c_t))
    length(c_t) <- length(c_o)
    c_o[is.na(c_o)] <- 0
    c_t[is.na(c_t)] <- 0
    t[1L] != o$source || any(c_o != c_t) || o$path$reached != sum(c_t) ||
      o$path$hop_sum != sum(seq_along(c_t) * c_t)
  }, theirs, mine))
  add("per-source hop counts", sprintf("%d sources (shortest_distance)", length(mine)), wrong)

  local <- utils::read.table(peer("local_efficiency"), col.names = c("node", "value"))
  e_local <- ours("local_efficiency")
  add("local_efficiency (NetworkX)", sprintf("%d nodes", nrow(local)),
      max(abs(e_local[local$node + 1L] - local$value)))
  do.call(rbind, rows)
}

main <- function(folder, threads, rerun = TRUE, wait_hops = TRUE) {
  options(width = 200)
  dir.create(folder, showWarnings = FALSE, recursive = TRUE)
  folder <- normalizePath(folder)
  graphs <- c("gnm", "spatial")
  if (!all(file.exists(file.path(folder, paste0(graphs, ".txt"))))) {
    status <- system2("/usr/bin/python3", c(shQuote(file.path(dirname(script_path()), "peers", "voxel_graphs.py")),
                                            shQuote(folder)))
    stopifnot(status == 0L)
  }
  start_peers(folder, graphs)
  measures <- c("components", "clustering", "path_length", "efficiency", "local_efficiency", "sources")
  memory <- list()
  for (g in graphs) for (measure in measures) {
    out <- file.path(folder, sprintf("ours_%s.%s.rds", g, measure))
    rss <- if (rerun) run_ours(file.path(folder, paste0(g, ".txt")), measure, threads,
                    out) else read_rss(paste0(out, ".log"))
    memory[[length(memory) + 1L]] <- data.frame(graph = g, measure = measure,
                                                peak_rss_mb = round(rss[["peak"]] / 2^20),
                                                rss_before_call_mb = round(rss[["before"]] / 2^20))
    cat(sprintf("ours %-8s %-17s peak RSS %5.0f MB\n", g, measure, rss[["peak"]] / 2^20))
  }
  memory <- do.call(rbind, memory)
  agreement <- do.call(rbind, lapply(graphs, function(g) {
    el <- read_edges(file.path(folder, paste0(g, ".txt")))
    degree <- tabulate(c(el$lo, el$hi) + 1L, el$n)
    compare(folder, g, el$n, degree, wait_hops)
  }))
  agreement$max_abs_diff <- signif(agreement$max_abs_diff, 3)
  agreement$ok <- agreement$max_abs_diff <= 1e-12
  cat(sprintf("\n%d threads; n = 100000, m = 10^6\n\nAgreement (target <= 1e-12; components exactly 0):\n", threads))
  print(agreement, row.names = FALSE, right = FALSE)
  memory$ok <- memory$peak_rss_mb < 2048
  cat("\nPeak resident memory of each call's process (target < 2048 MB):\n")
  print(memory, row.names = FALSE, right = FALSE)
  if (!all(agreement$ok, na.rm = TRUE) || !all(memory$ok)) quit(status = 1L)
}

if (length(args) >= 1L && args[1L] == "--child") {
  child(args[2L], args[3L], as.integer(args[4L]), args[5L])
} else {
  # --compare: only compare what an earlier run left in FOLDER, our calls'
  # memory read from their logs, L and E left out while graph-tool's hop
  # histogram is still at work.
  compare_only <- "--compare" %in% args
  args <- setdiff(args, "--compare")
  main(if (length(args) >= 1L) args[1L] else "/tmp/tessaline_voxel",
       if (length(args) >= 2L) as.integer(args[2L]) else 15L,
       rerun = !compare_only, wait_hops = !compare_only)
}
