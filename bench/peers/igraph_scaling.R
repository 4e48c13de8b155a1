# igraph (R, one thread) on the graphs of the scaling benchmark.
#
# Usage: Rscript igraph_scaling.R GRAPH_FOLDER [GRAPH_NAME ...] > igraph.json
#
# Per graph, the best wall time of up to three runs (one once a run takes
# more than 10 s) of:
#   hop_all_pairs       mean_distance(g, weights = NA): all-pairs breadth-first
#                       search, igraph's characteristic path length
#   weighted_all_pairs  distances(g) with the edge lengths: all-pairs Dijkstra,
#                       the work behind mean path lengths and efficiency
#   local_clustering    transitivity(g, type = "local")
# igraph's R package runs on one thread.

suppressPackageStartupMessages(library(igraph))
args <- commandArgs(trailingOnly = TRUE)
source(file.path(
  dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L]))),
  "edge_list.R"))
folder <- args[1L]
graphs <- if (length(args) > 1L) args[-1L] else c("gnp_2000_0.05", "gnp_10000_0.01", "ring_5000_k20")

records <- list()
for (name in graphs) {
  g <- as_igraph_graph(read_edge_list(file.path(folder, paste0(name, ".txt"))))
  jobs <- list(
    hop_all_pairs = quote(mean_distance(g, weights = NA, directed = FALSE, unconnected = TRUE)),
    weighted_all_pairs = quote(distances(g, weights = E(g)$weight, algorithm = "dijkstra")),
    local_clustering = quote(transitivity(g, type = "local"))
  )
  for (measure in names(jobs)) {
    timing <- eval(bquote(best_time(.(jobs[[measure]]))))
    message(sprintf("igraph %s %s: %.4f s (best of %d)", name, measure, timing$seconds, timing$runs))
    records[[length(records) + 1L]] <- list(tool = "igraph", graph = name, measure = measure, threads = 1L,
                                            seconds = timing$seconds, runs = timing$runs)
  }
}
cat(jsonlite::toJSON(list(tool = "igraph", version = as.character(packageVersion("igraph")),
                          records = records), auto_unbox = TRUE, digits = NA, pretty = TRUE), "\n")
