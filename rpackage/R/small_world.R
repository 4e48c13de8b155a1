# Small-world analysis: the network's clustering C, characteristic path
# length L and efficiency E against those of random and lattice reference
# graphs. A network's reference graphs are built and measured natively, on
# the call's threads, in chunks that run through future.apply, so the
# user's future::plan() decides where; every graph draws from its own
# stream of the seed (see small_world_streams.R), so the results depend on
# neither the plan nor the chunks nor the threads.

sw_random_models <- c("rewire", "gnm")
sw_lattice_models <- c("latticize", "ring", "none")
sw_ring_orders <- c("random", "given")
# A weighted network's lattice references score ring distance times strength
# (as latmio_und on a weighted matrix), or ring distance alone.
sw_lattice_costs <- c("weighted", "binary")
sw_clusterings <- c("local", "transitivity")
sw_omega_rules <- c("max", "mean")
sw_disconnected <- c("largest", "refuse", "whole")
# The measures of every graph that the result averages and normalises.
sw_measures <- c("C", "L", "E", "E_loc")
# The weighted measures, and the models whose graphs keep the network's
# edges and so can carry its weights.
sw_weighted_measures <- c("C_w", "L_w", "E_w")
sw_weighted_models <- c("rewire", "latticize")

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

# list(measures, labels) of the graph of the nodes and ends of sw_read() or
# sw_kept_ends(): the measures by name, as the native code names them (E only
# with efficiency, E_loc only with local).
sw_measure <- function(graph, threads, local = FALSE, efficiency = FALSE) {
  .Call(C_small_world_measure, length(graph$nodes), graph$ends, local, efficiency, threads)
}

# A chunk of a network's references, built and measured natively in one
# call on the job's threads: places holds their 1-based places among the
# network's, each drawing its random model's graph and then its lattice
# model's from the library's streams of the network's key. R's generator is
# not touched.
sw_batch <- function(places, job, stream) {
  w <- job$weighted
  .Call(C_small_world_batch, job$n, job$ends, w$strengths, w$lengths, if (is.null(w)) 0 else w$limit,
        c(job$random, job$lattice) %in% sw_weighted_models, job$random, job$swaps,
        if (job$lattice == "latticize") "latticize" else "none", job$effort$swaps, job$effort$patience,
        job$effort$ring, job$connected, job$efficiency, job$local, job$keep, job$threads, stream$key,
        as.integer(stream$network), as.integer(places), identical(job$lattice_cost, "weighted"))
}

# One future's work when one network's references are spread over futures.
sw_batch_task <- function(places, job, stream, progress) {
  values <- sw_batch(places, job, stream)
  progress()
  values
}

# The batches of one model bound into one matrix, and their kept edge lists
# into one list.
sw_bound <- function(batches, model) {
  values <- lapply(batches, `[[`, model)
  if (is.null(values[[1L]])) return(NULL)
  list(values = do.call(rbind, values), edges = do.call(c, lapply(values, attr, "edges")))
}

# Per-graph values of one reference model (a matrix, a row per graph, its
# columns the native fields) as a data frame, with the mean and sd of C, L
# and E over its graphs, how many fell apart (their L is that of their
# largest component, as the network's is), and, when kept, the graphs
# themselves as edge lists (moved to the result's 'references').
sw_model <- function(name, values, edges, c_field, swaps, keep) {
  graphs <- data.frame(C = values[, c_field], L = values[, "L"],
                       E = values[, "E"], E_loc = values[, "E_loc"], components = as.integer(values[, "components"]),
                       largest = as.integer(values[, "largest"]), attempted = values[, "attempted"],
                       accepted = values[, "accepted"], converged = as.logical(values[, "converged"]))
  rownames(graphs) <- NULL
  if (name == "given") graphs$attempted <- graphs$accepted <- NA_real_
  spread <- function(f) vapply(sw_measures, function(m) f(graphs[[m]]), 0)
  list(model = name, graphs = graphs, mean = spread(mean),
       sd = spread(function(v) if (length(v) > 1L) stats::sd(v) else NA_real_), swaps = swaps,
       fell_apart = sum(graphs$components > 1L),
       edges = if (keep) lapply(edges, function(e) {
         colnames(e) <- c("from", "to")
         e
       }))
}

# Graphs measured one .Call each (the ring, given references): their value
# vectors as a matrix, and their edge lists.
sw_rows <- function(rows) list(values = do.call(rbind, rows), edges = lapply(rows, attr, "edges"))

# The weighted measures of one model's graphs (a matrix with C_w, L_w, E_w
# columns; NULL for a model whose graphs do not keep the network's edges,
# which gives one row of NA) with their mean and sd.
sw_weighted_model <- function(values) {
  values <- if (is.null(values)) {
    matrix(NA_real_, 1L, length(sw_weighted_measures), dimnames = list(NULL, sw_weighted_measures))
  } else {
    values[, sw_weighted_measures, drop = FALSE]
  }
  graphs <- as.data.frame(values)
  list(graphs = graphs, mean = colMeans(values),
       sd = apply(values, 2L, function(v) if (length(v) > 1L) stats::sd(v) else NA_real_))
}

# The weighted analysis beside the binary one: the network's C_w, L_w, E_w,
# the references' means, the normalised values, and sigma_w and omega_w
# formed as sigma and omega are (omega_w's lattice C_w by the same rule and
# floor).
sw_weighted_analysis <- function(network, random_values, lattice_values, with_lattice, omega_rule) {
  random_w <- sw_weighted_model(random_values)
  lattice_w <- if (with_lattice) sw_weighted_model(lattice_values)
  C <- network[["C_w"]]
  L <- network[["L_w"]]
  sigma <- sw_defined((C / random_w$mean[["C_w"]]) / (L / random_w$mean[["L_w"]]))
  lattice_C <- sw_lattice_clustering(
    if (!is.null(lattice_w)) list(graphs = list(C = lattice_w$graphs$C_w), mean = c(C = lattice_w$mean[["C_w"]])),
    C, omega_rule)
  omega <- sw_defined(random_w$mean[["L_w"]] / L - C / lattice_C$used)
  refs <- Filter(Negate(is.null), list(random = random_w, lattice = lattice_w))
  list(sigma = sigma, omega = omega, lattice_C = lattice_C$used, lattice_floored = lattice_C$floored,
       network = as.list(network),
       normalised = t(vapply(refs, function(ref) network / ref$mean, double(length(sw_weighted_measures)))),
       random = random_w, lattice = lattice_w)
}

# The kept reference graphs, list(random = , lattice = ), each a list of
# edge lists: what 'references' takes back.
sw_kept_references <- function(random_ref, lattice_ref) {
  Filter(Negate(is.null), list(random = random_ref$edges, lattice = lattice_ref$edges))
}

# The nodes a function works on, the same way in tl_small_world(),
# tl_rewire() and tl_latticize(): every node of a connected network; of a
# disconnected one its largest component (the first of the largest,
# counting components from their lowest node) with a warning that says how
# much was kept, or every node (disconnected = "whole", which connected
# swaps cannot keep connected), or a refusal.
sw_kept_nodes <- function(measures, labels, disconnected, connected, call) {
  n <- length(labels)
  count <- if (n > 0L) as.integer(measures[["components"]]) else 0L
  if (count <= 1L) return(seq_len(n))
  switch(disconnected,
    refuse = refuse(call, "'network' has %d components, and disconnected = \"refuse\" takes only a connected network (disconnected = \"largest\" keeps its largest component)",
                    count),
    whole = {
      if (connected) {
        refuse(call, "'network' has %d components: disconnected = \"whole\" needs connected = FALSE, as connected swaps keep only a connected graph connected",
               count)
      }
      seq_len(n)
    },
    largest = {
      kept <- which(labels == measures[["largest_label"]])
      warning(simpleWarning(sprintf(
        "'network' has %d components; only its largest is kept, %d of its %d nodes (disconnected = \"refuse\" refuses such a network, \"whole\" keeps every node)",
        count, length(kept), n), call))
      kept
    })
}

# The reference graphs a user passed: list(random = , lattice = ), each a
# list of edge lists (two-column matrices of node numbers 1..n, one row per
# edge, as keep = TRUE returns them; a single matrix is a list of one).
sw_given_references <- function(references, n, call) {
  if (!is.list(references) || is.null(names(references)) || !all(names(references) %in% c("random", "lattice")) ||
      anyDuplicated(names(references)) || is.null(references$random) || any(lengths(references) == 0L)) {
    refuse(call, "'references' must be a list with an element 'random' and optionally 'lattice', each a list of one or more edge lists")
  }
  lapply(references, function(graphs) {
    if (is.matrix(graphs)) graphs <- list(graphs)
    lapply(seq_along(graphs), function(k) {
      g <- graphs[[k]]
      if (!is.matrix(g) || !is.numeric(g) || ncol(g) != 2L || anyNA(g) || any(g != trunc(g)) ||
          any(abs(g) > .Machine$integer.max)) {
        refuse(call, "'references' must hold edge lists: two-column matrices of whole node numbers 1..%d, but graph %d is not one",
               n, k)
      }
      as.vector(t(matrix(as.integer(g), ncol = 2L)))
    })
  })
}

# Measures the given reference graphs of one model, refusing an edge list
# the library refuses under its place in 'references'.
sw_measure_given <- function(model, ends_list, n, efficiency, local, keep, threads, progress, call) {
  lapply(seq_along(ends_list), function(k) {
    values <- tryCatch(
      .Call(C_small_world_reference, n, ends_list[[k]], NULL, NULL, "given", 0, 0, "given", FALSE, efficiency, local,
            keep, threads, 0),
      error = function(e) {
        refuse(call, "references$%s[[%d]]: %s", model, k, sub("^'ends': ", "", conditionMessage(e)))
      })
    progress()
    values
  })
}

# Omega's lattice clustering by Telesford's rule, the largest over the
# lattice references ("max"), or their mean; never below the network's C,
# since the network is itself a graph of its degrees: a lattice reference
# less clustered than the network has not reached the lattice. `floored`
# says C took its place.
sw_lattice_clustering <- function(lattice_ref, C, rule) {
  if (is.null(lattice_ref)) {
    return(list(used = NA_real_, max = NA_real_, mean = NA_real_, floored = FALSE))
  }
  values <- lattice_ref$graphs$C
  largest <- if (all(is.na(values))) NA_real_ else max(values, na.rm = TRUE)
  by_rule <- if (rule == "max") largest else lattice_ref$mean[["C"]]
  floored <- !is.na(by_rule) && !is.na(C) && by_rule < C
  list(used = if (floored) C else by_rule, max = largest, mean = lattice_ref$mean[["C"]], floored = floored)
}

sw_floored_warning <- function(lattice, rule, clustering, call) {
  what <- if (rule == "max") "no lattice reference reached" else "the mean lattice reference fell below"
  stopped <- sum(!lattice$graphs$converged, na.rm = TRUE)
  remedy <- if (lattice$model == "latticize" && stopped > 0L) {
    sprintf("give the latticization more effort: 'lattice_swaps' stopped %d of %d before they converged", stopped,
            nrow(lattice$graphs))
  } else if (lattice$model == "latticize") {
    "give the latticization more effort (a larger 'lattice_patience')"
  } else if (lattice$model == "ring") {
    "the ring lattice is less clustered than the network: try lattice = \"latticize\""
  } else {
    "pass more clustered lattice references"
  }
  warning(simpleWarning(sprintf(
    "%s the network's clustering (%s); omega takes C_lattice = C, which leaves it no clustering term: %s",
    what, clustering, remedy), call))
}

# A latticization is converged when a whole sweep of its near swaps and a
# window of 'lattice_patience' random tries per edge after it passed
# without a shorter ring before 'lattice_swaps' tries per
# edge ran out; references stopped by the cap (or run with no window) are
# not, and their C may still be rising, so omega's C_lattice is not to be
# trusted: the warning says how many and what to raise.
sw_unconverged_warning <- function(lattice, settings, call) {
  # A graph of fewer than two edges, or lattice_swaps = 0, tries nothing:
  # there is nothing to converge.
  stopped <- sum(!lattice$graphs$converged & lattice$graphs$attempted > 0, na.rm = TRUE)
  if (stopped == 0L) return(invisible())
  remedy <- if (settings$lattice_patience == 0) {
    "'lattice_patience' = 0 sets no convergence window (the default is 30 tries per edge)"
  } else {
    sprintf("raise 'lattice_swaps' (now %s tries per edge) so that the window of 'lattice_patience' = %s tries per edge can pass",
            format(settings$lattice_swaps), format(settings$lattice_patience))
  }
  warning(simpleWarning(sprintf(
    "%d of %d lattice references stopped before they converged, so C_lattice may be too low: %s", stopped,
    nrow(lattice$graphs), remedy), call))
}

# The network's values over those of the references, measure by measure.
sw_normalised <- function(network, random_ref, lattice_ref) {
  rows <- Filter(Negate(is.null), list(random = random_ref, lattice = lattice_ref))
  t(vapply(rows, function(ref) network[sw_measures] / ref$mean, double(length(sw_measures))))
}

# A coefficient that arithmetic left undefined (0/0) is NA; an infinite one
# (a reference C of exactly 0) stays infinite.
sw_defined <- function(x) if (is.nan(x)) NA_real_ else x

tl_small_world <- function(network, nrand = 20, random = c("rewire", "gnm"),
                           lattice = c("latticize", "ring", "none"), swaps = 10, connected = TRUE,
                           defined_only = FALSE, weights = NULL, efficiency = FALSE, seed = NULL,
                           threads = tl_threads(), ..., lattice_swaps = 20000, lattice_patience = 30,
                           ring = c("random", "given"), clustering = c("local", "transitivity"),
                           omega_rule = c("max", "mean"), disconnected = c("largest", "refuse", "whole"),
                           keep = FALSE, references = NULL, local_efficiency = FALSE, labels = NULL,
                           retries = 2, checkpoint = NULL, lattice_cost = c("weighted", "binary")) {
  call <- sys.call()
  settings <- sw_settings(nrand = nrand, random = random, lattice = lattice, swaps = swaps, connected = connected,
                          defined_only = defined_only, weights = weights, efficiency = efficiency,
                          threads = threads, lattice_swaps = lattice_swaps, lattice_patience = lattice_patience,
                          ring = ring, clustering = clustering, omega_rule = omega_rule,
                          disconnected = disconnected, keep = keep, references = !is.null(references),
                          local_efficiency = local_efficiency, call = call)
  settings$lattice_cost <- check_choice(lattice_cost, "lattice_cost", sw_lattice_costs, call)
  future_args <- list(...)
  check_future_args(future_args, c("future.seed", "future.packages"), call)
  settings$control <- run_control(retries, checkpoint, call)
  if (sw_is_network_list(network)) {
    if (!is.null(references)) {
      refuse(call, "'references' are one network's reference graphs: give them with a single network, not a list")
    }
    return(sw_cohort(network, labels, settings, seed, future_args, call))
  }
  if (!is.null(labels)) refuse(call, "'labels' describe a list of networks; 'network' is a single network")
  settings$rng_kind <- RNGkind()
  settings$stream <- 1L
  entry <- sw_rng_state()
  on.exit(sw_restore_rng(entry))
  settings$random_seed <- if (is.null(seed)) sw_random_seed()
  settings$seed <- sw_seed(seed, call)
  # The state after drawing k (seed = NULL), which the caller keeps.
  entry <- sw_rng_state()
  prepared <- sw_prepare(network, settings, call)
  given <- if (!is.null(references)) sw_given_references(references, prepared$job$n, call)
  sw_analyse(prepared, settings, sw_network_streams(settings$seed, 1L)[[1L]], given, future_args, call)
}

# The state of R's generator on entry, creating it first as any draw would
# when the session has not drawn yet: what a run with seed = NULL drew its
# seed from.
sw_random_seed <- function() {
  if (!exists(".Random.seed", envir = globalenv(), inherits = FALSE)) stats::runif(1L)
  get(".Random.seed", envir = globalenv(), inherits = FALSE)
}

# The analysis settings, each checked under the name the user passed it as;
# checked once for a whole list of networks.
sw_settings <- function(nrand, random, lattice, swaps, connected, defined_only, weights, efficiency, threads,
                        lattice_swaps, lattice_patience, ring, clustering, omega_rule, disconnected, keep,
                        references, local_efficiency, call) {
  s <- list(nrand = check_count(nrand, "nrand", 1L, 1e6, call),
            random = check_choice(random, "random", sw_random_models, call),
            lattice = check_choice(lattice, "lattice", sw_lattice_models, call), swaps = swaps,
            lattice_swaps = lattice_swaps, lattice_patience = lattice_patience,
            ring = check_choice(ring, "ring", sw_ring_orders, call),
            connected = check_flag(connected, "connected", call),
            defined_only = check_flag(defined_only, "defined_only", call),
            clustering = check_choice(clustering, "clustering", sw_clusterings, call),
            omega_rule = check_choice(omega_rule, "omega_rule", sw_omega_rules, call),
            disconnected = check_choice(disconnected, "disconnected", sw_disconnected, call),
            keep = check_flag(keep, "keep", call), references = references, weights = weights,
            efficiency = check_flag(efficiency, "efficiency", call),
            local_efficiency = check_flag(local_efficiency, "local_efficiency", call),
            threads = check_threads(threads, call))
  if (s$defined_only && s$clustering == "transitivity") {
    refuse(call, "'defined_only' = TRUE applies to clustering = \"local\" only: the transitivity counts triples, not nodes")
  }
  # The per-edge efforts are checked now, on one edge, so that a bad value
  # is refused before any network is read.
  sw_swaps(swaps, 1, call)
  sw_lattice_effort(lattice_swaps, lattice_patience, s$ring, 1, call)
  s$c_field <- if (s$clustering == "transitivity") "transitivity" else if (s$defined_only) "C_defined" else "C"
  s
}

# One network read, measured and reduced to what its references are built
# from: the nodes analysed, their edges and weights, the network's own
# values, and the job that the reference batches take (small enough to send
# to a worker: the edges, not the matrix).
sw_prepare <- function(network, settings, call) {
  threads <- settings$threads
  local_efficiency <- settings$local_efficiency
  # Every form is read as its edges and measured from them: no n x n matrix
  # at any step.
  given <- sw_read(network, settings$weights, call)
  n_full <- given$n
  whole_graph <- list(nodes = seq_len(n_full), ends = given$ends)
  whole <- if (n_full > 0L) sw_measure(whole_graph, threads, local_efficiency, settings$efficiency)
  m_full <- if (n_full > 0L) whole$measures[["edges"]] else 0
  if (m_full == 0) {
    refuse(call, "'network' has no edges (%d node%s): there is no path length to compare", n_full,
           if (n_full == 1L) "" else "s")
  }
  # L is defined within one component (that of each graph's largest), and
  # connected references need a connected graph.
  kept <- sw_kept_nodes(whole$measures, whole$labels, settings$disconnected, settings$connected, call)
  if (length(kept) < n_full) {
    analysed_graph <- sw_kept_ends(given$ends, kept, n_full)
    analysed <- sw_measure(analysed_graph, threads, local_efficiency, settings$efficiency)$measures
  } else {
    analysed_graph <- c(whole_graph, list(edges = TRUE))
    analysed <- whole$measures
  }
  m <- analysed[["edges"]]
  c_field <- settings$c_field
  n <- length(kept)
  ends <- analysed_graph$ends
  weighted <- sw_edge_weights(given, analysed_graph$edges, n, call)
  job <- list(n = n, ends = ends, random = settings$random, lattice = settings$lattice,
              swaps = sw_swaps(settings$swaps, m, call),
              effort = sw_lattice_effort(settings$lattice_swaps, settings$lattice_patience, settings$ring, m, call),
              connected = settings$connected, efficiency = settings$efficiency, local = local_efficiency,
              keep = settings$keep, threads = threads, weighted = weighted,
              lattice_cost = if (is.null(weighted) || is.null(weighted$strengths)) "binary" else settings$lattice_cost)
  list(job = job,
       network = c(n = n, m = m, C = analysed[[c_field]], L = analysed[["L"]], E = analysed[["E"]],
                   E_loc = analysed[["E_loc"]],
                   E_weighted = sw_weighted_efficiency(n, ends, weighted, threads)),
       weighted_network = if (!is.null(weighted)) {
         .Call(C_small_world_reference, n, ends, weighted$strengths, weighted$lengths, "given", 0, 0,
               "given", FALSE, FALSE, FALSE, FALSE, threads, weighted$limit)[sw_weighted_measures]
       },
       component = list(n = n_full, m = m_full, components = as.integer(whole$measures[["components"]]),
                        nodes = if (is.null(given$names)) kept else given$names[kept],
                        whole = length(kept) == n_full))
}

# A network's references drawn from its stream: spread over futures in
# chunks (future_args set, the single-network call; on the sequential plan
# one chunk of them all, on every thread of the call), or built here in one
# batch (NULL, a cohort's worker, which runs one network). Either way each
# reference is built by place, so the chunks never change the result.
sw_drawn_references <- function(job, stream, nrand, future_args, control = list()) {
  batches <- if (is.null(future_args)) {
    list(sw_batch(seq_len(nrand), job, stream))
  } else {
    places <- seq_len(nrand)
    size <- if (inherits(future::plan("next"), "sequential")) nrand else sw_chunk_size(nrand)
    chunks <- split(places, ceiling(places / size))
    names(chunks) <- NULL
    progress <- progressr::progressor(steps = length(chunks))
    firsts <- cumsum(c(1L, lengths(chunks)))
    control$describe <- function(i) {
      sprintf("references %d to %d of the network", firsts[[i]], firsts[[i + 1L]] - 1L)
    }
    sw_future_lapply(chunks, sw_batch_task, list(job = job, stream = stream, progress = progress), future_args,
                     control)
  }
  list(random = sw_bound(batches, "random"), lattice = sw_bound(batches, "lattice"))
}

# References per future for a single network: about four chunks per
# worker of the plan, so that every worker has work from the first
# reference on (nrand = 10 on 8 workers runs on 8) and a worker that draws
# slow lattices is balanced by the others; a chunk of one reference at
# least. Each future costs the session a launch whatever its size, which
# is why a chunk is not always one reference. Within a future the chunk's
# references run on the call's threads, and an interrupt stops them natively.
sw_chunk_size <- function(nrand) {
  as.integer(max(1, ceiling(nrand / (4 * future::nbrOfWorkers()))))
}

# The futures of a call, through run_units() (future_units.R): streams come
# from the seed, so futures set none; one element per future unless the
# caller chose otherwise through '...' (future.chunk.size,
# future.scheduling, future.label). FUN is a function of this package,
# found on the worker in the namespace the future loads, and everything
# else it needs travels in X and args: a search for globals would only find
# the package's own functions and send a copy of each with every future
# (about half a megabyte). control holds the call's retries, checkpoint
# directory and the names of its units for messages.
#
# On the sequential plan the elements run here, one after the other, with
# no future around them: the streams make the result the same, and a
# future per chunk would cost more than a chunk of small references.
sw_future_lapply <- function(X, FUN, args, future_args, control = list()) {
  run_units(X, FUN, args, future_args, retries = if (is.null(control$retries)) 2L else control$retries,
            checkpoint = control$checkpoint,
            describe = if (is.null(control$describe)) function(i) sprintf("unit %d", i) else control$describe,
            call = control$call)
}

# One network's analysis from its prepared form and its stream: its
# references drawn (or the given ones measured), then sigma, omega and the
# normalised values, as a "tl_small_world" result.
sw_analyse <- function(prepared, settings, stream, given, future_args, call) {
  job <- prepared$job
  network_values <- prepared$network
  c_field <- settings$c_field
  keep <- settings$keep
  n <- job$n
  nrand <- settings$nrand
  lattice <- settings$lattice
  drawn <- NULL
  if (is.null(given)) {
    drawn <- sw_drawn_references(job, stream, nrand, future_args, settings$control)
    random_ref <- sw_model(settings$random, drawn$random$values, drawn$random$edges, c_field,
                           if (settings$random == "rewire") job$swaps else 0, keep)
    lattice_ref <- switch(lattice,
      latticize = sw_model("latticize", drawn$lattice$values, drawn$lattice$edges, c_field, job$effort$swaps, keep),
      ring = {
        rows <- sw_rows(list(.Call(C_small_world_reference, n, job$ends, NULL, NULL, "ring", 0, 0, "given", FALSE,
                                   job$efficiency, job$local, keep, job$threads, 0)))
        sw_model("ring", rows$values, rows$edges, c_field, 0, keep)
      },
      none = NULL)
  } else {
    progress <- progressr::progressor(steps = sum(lengths(given)))
    measured <- lapply(names(given), function(model) {
      rows <- sw_rows(sw_measure_given(model, given[[model]], n, job$efficiency, job$local, keep, job$threads,
                                       progress, call))
      sw_model("given", rows$values, rows$edges, c_field, 0, keep)
    })
    names(measured) <- names(given)
    random_ref <- measured$random
    lattice_ref <- measured$lattice
    nrand <- nrow(random_ref$graphs)
  }

  C <- network_values[["C"]]
  L <- network_values[["L"]]
  omega_rule <- settings$omega_rule
  sigma <- sw_defined((C / random_ref$mean[["C"]]) / (L / random_ref$mean[["L"]]))
  lattice_C <- sw_lattice_clustering(lattice_ref, C, omega_rule)
  omega <- sw_defined(random_ref$mean[["L"]] / L - C / lattice_C$used)
  if (!is.null(lattice_ref) && lattice_ref$model == "latticize") sw_unconverged_warning(lattice_ref, settings, call)
  if (lattice_C$floored) {
    sw_floored_warning(lattice_ref, omega_rule, sprintf("C = %.4g, C_lattice %s = %.4g", C,
                                                        if (omega_rule == "max") "largest" else "mean",
                                                        if (omega_rule == "max") lattice_C$max else lattice_C$mean),
                       call)
  }

  # Given references and the generated models other than the swaps carry
  # no weights: their weighted measures are NA.
  weighted_result <- if (!is.null(prepared$weighted_network)) {
    sw_weighted_analysis(prepared$weighted_network, drawn$random$values,
                         if (lattice == "latticize") drawn$lattice$values, !is.null(lattice_ref), omega_rule)
  }

  references_kept <- if (keep) sw_kept_references(random_ref, lattice_ref)
  random_ref$edges <- NULL
  if (!is.null(lattice_ref)) lattice_ref$edges <- NULL
  weights <- settings$weights
  structure(list(
    sigma = sigma, omega = omega, lattice_C = lattice_C$used, lattice_C_max = lattice_C$max,
    lattice_C_mean = lattice_C$mean, lattice_floored = lattice_C$floored, network = as.list(network_values),
    normalised = sw_normalised(network_values, random_ref, lattice_ref),
    random = random_ref, lattice = lattice_ref, references = references_kept, weighted = weighted_result,
    component = prepared$component,
    settings = list(nrand = nrand, random = if (is.null(given)) settings$random else "given",
                    lattice = if (is.null(given)) lattice else if (is.null(lattice_ref)) "none" else "given",
                    swaps = settings$swaps, swaps_per_graph = job$swaps, lattice_swaps = settings$lattice_swaps,
                    lattice_patience = settings$lattice_patience, ring = settings$ring,
                    lattice_cost = job$lattice_cost,
                    connected = settings$connected, defined_only = settings$defined_only,
                    clustering = settings$clustering, omega_rule = omega_rule,
                    disconnected = settings$disconnected, keep = keep, references = !is.null(given),
                    weights = if (is.character(weights)) weights else if (!is.null(job$weighted)) "lengths",
                    efficiency = settings$efficiency, local_efficiency = settings$local_efficiency,
                    threads = settings$threads, seed = settings$seed, stream = settings$stream,
                    random_seed = settings$random_seed, rng_kind = settings$rng_kind, call = call)),
    class = "tl_small_world")
}

# Rewires or latticizes a network into the form it came in; a disconnected
# one as tl_small_world() takes it (see sw_kept_nodes). When only the
# largest component is kept, the attribute "nodes" names its nodes (or gives
# their indices). Every form is read and swapped as its edges, with no n x n
# matrix but the one a matrix given comes back as.
sw_swapped <- function(network, model, swaps, connected, disconnected, call, patience = 0, ring = "given") {
  given <- sw_read(network, NULL, call, lengths = FALSE)
  connected <- check_flag(connected, "connected", call)
  disconnected <- check_choice(disconnected, "disconnected", sw_disconnected, call)
  n <- given$n
  whole <- if (n > 0L) sw_measure(list(nodes = seq_len(n), ends = given$ends), 1L)
  kept <- sw_kept_nodes(whole$measures, whole$labels, disconnected, connected, call)
  ends <- if (length(kept) < n) sw_kept_ends(given$ends, kept, n)$ends else given$ends
  names <- if (!is.null(given$names)) given$names[kept]
  edges <- length(ends) / 2
  total <- sw_swaps(swaps, edges, call)
  patience <- sw_swaps(patience, edges, call, "patience")
  out <- if (length(kept) < 2L) {
    list(edges = matrix(integer(0), 0L, 2L),
         swaps = c(attempted = 0, accepted = 0, converged = if (model == "latticize") 0 else NA))
  } else {
    .Call(C_small_world_generate, length(kept), ends, model, total, patience, ring, connected)
  }
  result <- sw_as_input_form(out$edges, length(kept), network, names, kept)
  attr(result, "swaps") <- out$swaps[c("attempted", "accepted")]
  if (model == "latticize") attr(result, "converged") <- as.logical(out$swaps[["converged"]])
  if (length(kept) < n) attr(result, "nodes") <- if (is.null(names)) kept else names
  result
}

tl_rewire <- function(network, swaps = 10, connected = TRUE, disconnected = c("largest", "refuse", "whole")) {
  sw_swapped(network, "rewire", swaps, connected, disconnected, sys.call())
}

tl_latticize <- function(network, swaps = 20000, connected = TRUE, patience = 30, ring = c("random", "given"),
                         disconnected = c("largest", "refuse", "whole")) {
  call <- sys.call()
  sw_swapped(network, "latticize", swaps, connected, disconnected, call, patience,
             check_choice(ring, "ring", sw_ring_orders, call))
}
