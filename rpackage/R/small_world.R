# Small-world analysis: the network's clustering C, characteristic path
# length L and efficiency E against those of random and lattice reference
# graphs. Each reference graph is built and measured in one native call, and
# the reference graphs run through future.apply, so the user's
# future::plan() decides where; every graph draws from its own L'Ecuyer
# stream (future.seed = TRUE), so the results do not depend on the plan.

sw_random_models <- c("rewire", "gnm")
sw_lattice_models <- c("latticize", "ring", "none")
sw_ring_orders <- c("random", "given")

# Swaps per edge (or, for the lattice's patience, tries per edge): a finite
# number >= 0, checked under the name the user passed it as. The total per
# graph is rounded to a whole number and must stay exact in a double.
sw_swaps <- function(swaps, edges, call, name = "swaps") {
  if (!is.numeric(swaps) || length(swaps) != 1L || !is.finite(swaps) || swaps < 0) {
    refuse(call, "'%s' must be a single finite number >= 0 (per edge), not %s", name,
           paste(if (is.numeric(swaps)) vapply(swaps, shortest_digits, "") else format(swaps), collapse = " "))
  }
  total <- round(swaps * edges)
  if (total > 2^52) {
    refuse(call, "'%s' = %s gives %s per graph; at most 2^52 are supported", name,
           shortest_digits(swaps), shortest_digits(total))
  }
  total
}

# The lattice model's effort per graph of m edges: at most `swaps` tries per
# edge, stopping once `patience` tries per edge have passed without a
# shorter ring (0: never), on a ring of the order `ring`.
sw_lattice_effort <- function(swaps, patience, ring, edges, call) {
  list(swaps = sw_swaps(swaps, edges, call, "lattice_swaps"),
       patience = sw_swaps(patience, edges, call, "lattice_patience"), ring = ring)
}

sw_seed <- function(seed, call) {
  if (is.null(seed)) return(NULL)
  if (!is.numeric(seed) || length(seed) != 1L || !is.finite(seed) || seed != trunc(seed) ||
      abs(seed) > .Machine$integer.max) {
    refuse(call, "'seed' must be NULL or a single whole number, as set.seed() takes")
  }
  set.seed(seed)
  seed
}

# The state of R's generator on entry, creating it first as any draw would
# when the session has not drawn yet.
sw_random_seed <- function() {
  if (!exists(".Random.seed", envir = globalenv(), inherits = FALSE)) stats::runif(1L)
  get(".Random.seed", envir = globalenv(), inherits = FALSE)
}

# list(measures, labels): the measures by name, as the native code names them.
sw_measure <- function(adjacency, threads) .Call(C_small_world_measure, adjacency, threads)

# The edges {i, j}, i < j, as 1-based ends, two per edge: what the reference
# routines rebuild the graph from, a small fraction of the matrix to send to
# a worker.
sw_edge_ends <- function(adjacency) {
  at <- which(adjacency == 1L, arr.ind = TRUE)
  as.vector(t(at[at[, 1L] < at[, 2L], , drop = FALSE]))
}

# One reference graph of each model that draws, built and measured natively.
# Called once per reference, on whatever worker the plan chose.
sw_reference_task <- function(k, n, ends, random, lattice, swaps, effort, connected, efficiency, threads,
                              progress) {
  one <- function(model, swaps, patience, ring) {
    .Call(C_small_world_reference, n, ends, model, swaps, patience, ring, connected, efficiency, threads)
  }
  graphs <- list(random = one(random, swaps, 0, "given"),
                 lattice = if (lattice == "latticize") one("latticize", effort$swaps, effort$patience, effort$ring))
  progress()
  graphs
}

# Per-graph values of one reference model as a data frame, with the mean and
# sd of C, L and E over its graphs.
sw_model <- function(name, rows, defined_only, swaps) {
  values <- do.call(rbind, rows)
  graphs <- data.frame(C = values[, if (defined_only) "C_defined" else "C"], L = values[, "L"],
                       E = values[, "E"], components = as.integer(values[, "components"]),
                       largest = as.integer(values[, "largest"]), attempted = values[, "attempted"],
                       accepted = values[, "accepted"], converged = as.logical(values[, "converged"]))
  spread <- function(f) vapply(c("C", "L", "E"), function(m) f(graphs[[m]]), 0)
  list(model = name, graphs = graphs, mean = spread(mean),
       sd = spread(function(v) if (length(v) > 1L) stats::sd(v) else NA_real_), swaps = swaps)
}

# A coefficient that arithmetic left undefined (0/0) is NA; an infinite one
# (a reference C of exactly 0) stays infinite.
sw_defined <- function(x) if (is.nan(x)) NA_real_ else x

tl_small_world <- function(network, nrand = 20, random = c("rewire", "gnm"),
                           lattice = c("latticize", "ring", "none"), swaps = 10, connected = TRUE,
                           defined_only = FALSE, weights = NULL, efficiency = FALSE, seed = NULL,
                           threads = tl_threads(), ..., lattice_swaps = 5000, lattice_patience = 10,
                           ring = c("random", "given")) {
  call <- sys.call()
  random <- check_choice(random, "random", sw_random_models, call)
  lattice <- check_choice(lattice, "lattice", sw_lattice_models, call)
  ring <- check_choice(ring, "ring", sw_ring_orders, call)
  nrand <- check_count(nrand, "nrand", 1L, 1e6, call)
  connected <- check_flag(connected, "connected", call)
  defined_only <- check_flag(defined_only, "defined_only", call)
  efficiency <- check_flag(efficiency, "efficiency", call)
  threads <- check_threads(threads, call)
  check_future_args(list(...), c("future.seed", "future.packages"), call)
  seed <- sw_seed(seed, call)
  random_seed <- sw_random_seed()

  given <- sw_network(network, weights, call)
  n_full <- nrow(given$adjacency)
  whole <- if (n_full > 0L) sw_measure(given$adjacency, threads)
  m_full <- if (n_full > 0L) whole$measures[["edges"]] else 0
  if (m_full == 0) {
    refuse(call, "'network' has no edges (%d node%s): there is no path length to compare", n_full,
           if (n_full == 1L) "" else "s")
  }
  # A disconnected network is analysed on its largest component (the first
  # largest, counting components by their lowest node): L is defined only
  # within one, and connected references need a connected graph.
  kept <- which(whole$labels == whole$measures[["largest_label"]])
  if (length(kept) < n_full) {
    adjacency <- given$adjacency[kept, kept, drop = FALSE]
    analysed <- sw_measure(adjacency, threads)$measures
  } else {
    adjacency <- given$adjacency
    analysed <- whole$measures
  }
  m <- analysed[["edges"]]
  per_graph <- sw_swaps(swaps, m, call)
  effort <- sw_lattice_effort(lattice_swaps, lattice_patience, ring, m, call)
  c_field <- if (defined_only) "C_defined" else "C"
  network_values <- c(n = length(kept), m = m, C = analysed[[c_field]], L = analysed[["L"]],
                      E = analysed[["E"]],
                      E_weighted = sw_weighted_efficiency(given, kept, threads))

  n <- length(kept)
  ends <- sw_edge_ends(adjacency)
  progress <- progressr::progressor(steps = nrand)
  graphs <- future.apply::future_lapply(
    seq_len(nrand), sw_reference_task, n = n, ends = ends, random = random, lattice = lattice,
    swaps = per_graph, effort = effort, connected = connected, efficiency = efficiency, threads = threads,
    progress = progress, future.seed = TRUE, future.packages = "tessaline", ...)
  random_ref <- sw_model(random, lapply(graphs, `[[`, "random"), defined_only,
                         if (random == "rewire") per_graph else 0)
  lattice_ref <- switch(lattice,
    latticize = sw_model("latticize", lapply(graphs, `[[`, "lattice"), defined_only, effort$swaps),
    ring = sw_model("ring", list(.Call(C_small_world_reference, n, ends, "ring", 0, 0, "given", FALSE, efficiency,
                                       threads)),
                    defined_only, 0),
    none = NULL)

  C <- network_values[["C"]]
  L <- network_values[["L"]]
  sigma <- sw_defined((C / random_ref$mean[["C"]]) / (L / random_ref$mean[["L"]]))
  # The network is itself a graph of its degrees, so the lattice's clustering
  # is at least C: a latticization that ended below C has not reached the
  # lattice, and C takes its place (as NetworkX's omega does).
  lattice_C <- if (is.null(lattice_ref)) NA_real_ else max(lattice_ref$mean[["C"]], C)
  omega <- sw_defined(random_ref$mean[["L"]] / L - C / lattice_C)

  structure(list(
    sigma = sigma, omega = omega, lattice_C = lattice_C, network = network_values,
    random = random_ref, lattice = lattice_ref,
    component = list(n = n_full, m = m_full, components = as.integer(whole$measures[["components"]]),
                     nodes = if (is.null(given$names)) kept else given$names[kept],
                     whole = length(kept) == n_full),
    settings = list(nrand = nrand, random = random, lattice = lattice, swaps = swaps,
                    swaps_per_graph = per_graph, lattice_swaps = lattice_swaps,
                    lattice_patience = lattice_patience, ring = ring, connected = connected,
                    defined_only = defined_only,
                    weights = if (is.character(weights)) weights else if (!is.null(given$lengths)) "lengths",
                    efficiency = efficiency, threads = threads, seed = seed, random_seed = random_seed,
                    rng_kind = RNGkind(), call = call)),
    class = "tl_small_world")
}

# Rewires or latticizes a network into the form it came in.
sw_swapped <- function(network, model, swaps, connected, call, patience = 0, ring = "given") {
  given <- sw_network(network, NULL, call)
  connected <- check_flag(connected, "connected", call)
  adjacency <- given$adjacency
  measures <- if (nrow(adjacency) > 0L) sw_measure(adjacency, 1L)$measures
  edges <- if (is.null(measures)) 0 else measures[["edges"]]
  total <- sw_swaps(swaps, edges, call)
  patience <- sw_swaps(patience, edges, call, "patience")
  if (connected && !is.null(measures)) {
    count <- measures[["components"]]
    if (count > 1) {
      refuse(call, "'network' has %d components; connected = TRUE keeps a connected graph connected, so use connected = FALSE or its largest component",
             as.integer(count))
    }
  }
  out <- if (nrow(adjacency) < 2L) {
    list(adjacency = adjacency,
         swaps = c(attempted = 0, accepted = 0, converged = if (model == "latticize") 0 else NA))
  } else {
    .Call(C_small_world_generate, nrow(adjacency), sw_edge_ends(adjacency), model, total, patience, ring,
          connected)
  }
  result <- sw_as_input_form(out$adjacency, network, given$names)
  attr(result, "swaps") <- out$swaps[c("attempted", "accepted")]
  if (model == "latticize") attr(result, "converged") <- as.logical(out$swaps[["converged"]])
  result
}

tl_rewire <- function(network, swaps = 10, connected = TRUE) {
  sw_swapped(network, "rewire", swaps, connected, sys.call())
}

tl_latticize <- function(network, swaps = 5000, connected = TRUE, patience = 10, ring = c("random", "given")) {
  call <- sys.call()
  sw_swapped(network, "latticize", swaps, connected, call, patience, check_choice(ring, "ring", sw_ring_orders, call))
}
