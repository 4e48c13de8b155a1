# The small-world job in igraph from R, as a user writes it, timed.
#
# Usage: Rscript igraph_small_world.R GRAPH_FILE [NRAND] [SWAPS_PER_EDGE] > igraph_small_world.json
#
# GRAPH_FILE is an edge list of make_graphs.py (the benchmark uses
# gnm_1000_5000.txt); NRAND defaults to 100 references, SWAPS_PER_EDGE to 10.
#
# Per reference: rewire(g, keeping_degseq(niter = SWAPS_PER_EDGE * ecount(g)))
# (igraph's niter counts attempted swaps; the references are not kept
# connected, igraph has no such mode), then transitivity(type =
# "localaverage", isolates = "zero") (nodes below two neighbours count 0) and
# mean_distance() (over the connected pairs when a reference falls apart).
#
# The lattice side of omega: igraph has no degree-preserving latticization
# (no Sporns-Zwi swaps). What an igraph user has is the ring lattice with the
# same number of edges, make_lattice(n, nei = m / n, circular = TRUE), exact
# when n divides m (it does for 1000 nodes and 5000 edges); its clustering
# stands for C_latt. It is one deterministic graph, timed apart.
#
# When the tessaline package is installed (library(tessaline) succeeds), the
# same session then times tl_small_world() on the same graph with the same
# number of references and swaps per edge, so both figures come from one
# run; see the hook at the end.

suppressPackageStartupMessages(library(igraph))
args <- commandArgs(trailingOnly = TRUE)
here <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(here, "edge_list.R"))
source(file.path(here, "tessaline_small_world.R"))
el <- read_edge_list(args[1L])
nrand <- if (length(args) >= 2L) as.integer(args[2L]) else 100L
swaps <- if (length(args) >= 3L) as.integer(args[3L]) else 10L
g <- as_igraph_graph(el)
g <- delete_edge_attr(g, "weight")  # mean_distance would take the lengths otherwise

set.seed(1)
references <- system.time({
  reference_c <- numeric(nrand)
  reference_l <- numeric(nrand)
  reference_connected <- logical(nrand)
  for (r in seq_len(nrand)) {
    gr <- rewire(g, keeping_degseq(niter = swaps * ecount(g)))
    reference_c[r] <- transitivity(gr, type = "localaverage", isolates = "zero")
    reference_l[r] <- mean_distance(gr)
    reference_connected[r] <- is_connected(gr)
  }
})["elapsed"]
lattice <- system.time({
  c_latt <- transitivity(make_lattice(vcount(g), nei = ecount(g) %/% vcount(g), circular = TRUE),
                         type = "localaverage", isolates = "zero")
})["elapsed"]
own <- system.time({
  c_g <- transitivity(g, type = "localaverage", isolates = "zero")
  l_g <- mean_distance(g)
})["elapsed"]

result <- list(
  graph = el$name, n = vcount(g), m = ecount(g), nrand = nrand, swaps_per_edge = swaps,
  igraph = list(
    version = as.character(packageVersion("igraph")),
    seconds = unname(references + lattice + own), references_seconds = unname(references),
    lattice_seconds = unname(lattice), network_seconds = unname(own),
    C = c_g, L = l_g, C_rand = mean(reference_c), L_rand = mean(reference_l), C_latt = c_latt,
    sigma = (c_g / mean(reference_c)) / (l_g / mean(reference_l)),
    omega = mean(reference_l) / l_g - c_g / c_latt,
    disconnected_references = sum(!reference_connected)
  )
)
message(sprintf("igraph small world on %s, %d references, %d swaps per edge: %.2f s (references %.2f s)",
                el$name, nrand, swaps, result$igraph$seconds, result$igraph$references_seconds))

# Hook: the same job in tessaline, in this session, when the package is
# installed. time_tessaline_small_world() (tessaline_small_world.R) calls
#   tl_small_world(adjacency, nrand = nrand, swaps = swaps)
# after set.seed(1), on one worker and then on 8 local workers
# (future::plan(multisession, workers = 8)); TESSALINE_WORKERS="1,8" sets the
# worker counts. It returns NULL when library(tessaline) fails.
result$tessaline <- time_tessaline_small_world(as_adjacency(el), nrand, swaps)
if (!is.null(result$tessaline)) {
  result$igraph_over_tessaline_1_worker <- result$igraph$seconds / result$tessaline$runs[[1L]]$seconds
}
cat(jsonlite::toJSON(result, auto_unbox = TRUE, digits = NA, pretty = TRUE, null = "null"), "\n")
