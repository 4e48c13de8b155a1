# tl_small_world() over a list of networks: every network is read and
# checked first (a refusal names its place in the list), then the networks
# run through future.apply, one network per future, each drawing from its
# own stream of the seed (see small_world_streams.R), so the result is the
# same on any plan.

# A list of networks, not one network: a plain list (an igraph graph and a
# data frame edge list are lists too, and are one network each).
sw_is_network_list <- function(network) {
  is.list(network) && !is.data.frame(network) && !is_igraph(network) && !is_tl_graph(network)
}

# The labels frame: the one given (a data frame of a row per network), or a
# column 'network' of the list's names (1..N without names); a 'density'
# column from the networks' attribute "density" when every one carries it
# (as tl_threshold()'s do) and the frame has none.
sw_cohort_labels <- function(labels, networks, call) {
  count <- length(networks)
  given <- !is.null(labels)
  if (is.null(labels)) {
    labels <- data.frame(network = if (is.null(names(networks))) seq_len(count) else names(networks),
                         stringsAsFactors = FALSE)
  } else if (!is.data.frame(labels) || nrow(labels) != count) {
    refuse(call, "'labels' must be a data frame with one row per network (%d), not %s", count,
           if (is.data.frame(labels)) sprintf("one of %d rows", nrow(labels)) else
             sprintf("an object of class %s", dQuote(class(labels)[[1L]], FALSE)))
  }
  reserved <- intersect(names(labels), c(sw_frame_columns(), sw_warning_columns()))
  if (length(reserved)) {
    refuse(call, "'labels' must not have a column named as a result column: %s",
           paste(sQuote(reserved, FALSE), collapse = ", "))
  }
  densities <- lapply(networks, sw_density_label)
  if (!"density" %in% names(labels) &&
      all(vapply(densities, function(d) is.numeric(d) && length(d) == 1L, TRUE))) {
    labels$density <- as.double(unlist(densities))
  }
  rownames(labels) <- NULL
  sw_check_labels(labels, given, call)
}

# The density a network is labelled with: its "density" attribute, or,
# where tl_threshold() could not reach the density asked for (too few
# non-zero strengths), the density that request gives a graph that reaches
# it (the same double as such a graph's own attribute), so that the network
# stays in its density's group.
sw_density_label <- function(g) {
  reached <- attr(g, "density", exact = TRUE)
  asked <- attr(g, "requested_density", exact = TRUE)
  if (!is.numeric(reached) || length(reached) != 1L || !is.numeric(asked) || length(asked) != 1L) return(reached)
  nodes <- if (is.data.frame(g)) attr(g, "nodes", exact = TRUE) else nrow(g)
  n <- if (is.numeric(nodes)) nodes[[1L]] else length(nodes)
  pairs <- n * (n - 1) / 2
  full <- th_edge_counts(asked, pairs) / pairs
  if (is.finite(full) && reached < full) full else reached
}

# The label columns that later steps read, checked before any network is
# analysed: no NA in subject or group (the columns summaries and
# comparisons group by); density a number for every network (the areas
# and summaries run over it), and no two networks with the same labels and
# density (their curves would merge into one area) among labels the caller
# gave. Each refusal names the column.
sw_check_labels <- function(labels, given, call) {
  for (column in intersect(c("subject", "group"), names(labels))) {
    if (anyNA(labels[[column]])) {
      refuse(call, "'labels' column '%s' is NA in row %d: summaries and comparisons need every network's %s", column,
             which(is.na(labels[[column]]))[[1L]], column)
    }
  }
  if (!"density" %in% names(labels)) return(labels)
  density <- labels$density
  if (!is.numeric(density)) {
    refuse(call, "'labels' column 'density' must be numeric (each network's density), not of class %s",
           dQuote(class(density)[[1L]], FALSE))
  }
  if (anyNA(density)) refuse(call, "'labels' column 'density' is NA in row %d", which(is.na(density))[[1L]])
  if (!given) return(labels)
  key <- do.call(paste, c(unname(as.list(labels)), sep = "\r"))
  twin <- which(duplicated(key))
  if (length(twin)) {
    refuse(call, paste("'labels' rows %d and %d have the same labels and density: give each network a row of its own",
                       "(with a column, such as 'subject', that tells them apart)"),
           match(key[[twin[[1L]]]], key), twin[[1L]])
  }
  labels
}

# Network i named for a message: its place and its labels,
# "network[[3]] (subject = s3, density = 0.2)".
sw_network_label <- function(i, labels) {
  row <- labels[i, setdiff(names(labels), "network"), drop = FALSE]
  shown <- vapply(row, function(v) format(v[[1L]]), "")
  if (!length(shown)) return(sprintf("network[[%d]]", i))
  sprintf("network[[%d]] (%s)", i, paste(names(row), shown, sep = " = ", collapse = ", "))
}

# Runs a reading or checking step of network i so that whatever it refuses
# or warns of names the network: "network[[3]]: ...". A warning goes on as
# a "tl_network_warning" carrying the network's place and its own message,
# which the cohort collects (a future relays the condition as it is).
sw_for_network <- function(i, expr, call) {
  withCallingHandlers(
    tryCatch(expr, error = function(e) refuse(call, "network[[%d]]: %s", i, conditionMessage(e))),
    warning = function(w) {
      warning(structure(class = c("tl_network_warning", "warning", "condition"),
                        list(message = sprintf("network[[%d]]: %s", i, conditionMessage(w)), call = call,
                             network = i, said = conditionMessage(w))))
      invokeRestart("muffleWarning")
    })
}

# The kinds of warning a network's analysis gives, each a column
# warn_<kind> of the cohort's frame, told apart by what they say; any
# other goes to warn_other.
sw_warning_kinds <- c(disconnected = "only its largest is kept", lattice_floored = "omega takes C_lattice = C",
                      lattice_unconverged = "stopped before they converged")
sw_warning_columns <- function() paste0("warn_", c(names(sw_warning_kinds), "other"))

sw_warning_kind <- function(message) {
  for (kind in names(sw_warning_kinds)) if (grepl(sw_warning_kinds[[kind]], message, fixed = TRUE)) return(kind)
  "other"
}

# The cohort's analysis with its networks' warnings collected into the
# result (a frame of network, kind and message) instead of one R warning
# each; then one warning says how many there were, of which kinds, and
# where they are kept (one alone is given as it was). Those of reading the
# networks are caught here, those of their analyses come in the results.
sw_cohort <- function(networks, labels, settings, seed, future_args, call) {
  caught <- list()
  result <- withCallingHandlers(sw_cohort_analyse(networks, labels, settings, seed, future_args, call),
    tl_network_warning = function(w) {
      caught[[length(caught) + 1L]] <<- data.frame(network = w$network, kind = sw_warning_kind(w$said),
                                                   message = w$said, stringsAsFactors = FALSE)
      invokeRestart("muffleWarning")
    })
  for (i in seq_along(result$networks)) {
    for (said in result$networks[[i]]$warned) {
      caught[[length(caught) + 1L]] <- data.frame(network = i, kind = sw_warning_kind(said), message = said,
                                                  stringsAsFactors = FALSE)
    }
    result$networks[[i]]$warned <- NULL
  }
  warnings <- do.call(rbind, c(list(data.frame(network = integer(0), kind = character(0), message = character(0),
                                               stringsAsFactors = FALSE)), caught))
  warnings <- warnings[order(warnings$network), , drop = FALSE]
  rownames(warnings) <- NULL
  result$warnings <- warnings
  if (nrow(warnings) == 1L) {
    warning(simpleWarning(sprintf("network[[%d]]: %s", warnings$network, warnings$message), call))
  } else if (nrow(warnings) > 1L) {
    kinds <- table(factor(warnings$kind, c(names(sw_warning_kinds), "other")))
    kinds <- kinds[kinds > 0L]
    warning(simpleWarning(sprintf(
      "%s from %d of %s: %s (as.data.frame() has each in %s; the first: network[[%d]]: %s)",
      count_of(nrow(warnings), "warning"), length(unique(warnings$network)), count_of(length(networks), "network"),
      paste(sprintf("%s %d", names(kinds), kinds), collapse = ", "),
      paste(paste0("warn_", names(kinds)), collapse = ", "), warnings$network[[1L]], warnings$message[[1L]]), call))
  }
  result
}

# One future's work: network i analysed from its prepared form and stream,
# its references built in one batch.
# Its warnings carry no call: the call may hold the whole list of networks
# (through do.call), which would then travel with every future; the
# session puts it back in each result.
# The warnings of the analysis travel in the result (its field warned),
# so that a result read back from a checkpoint, or a unit run again, brings
# the same ones.
sw_cohort_task <- function(task, settings, progress) {
  settings$stream <- task$i
  warned <- character(0)
  result <- withCallingHandlers(
    sw_for_network(task$i, sw_analyse(task$prepared, settings, task$stream, NULL, NULL, NULL), NULL),
    tl_network_warning = function(w) {
      warned[[length(warned) + 1L]] <<- w$said
      invokeRestart("muffleWarning")
    })
  result$warned <- warned
  progress()
  result
}

sw_cohort_analyse <- function(networks, labels, settings, seed, future_args, call) {
  if (length(networks) == 0L) refuse(call, "'network' is an empty list: give one or more networks")
  labels <- sw_cohort_labels(labels, networks, call)
  settings$rng_kind <- RNGkind()
  entry <- sw_rng_state()
  on.exit(sw_restore_rng(entry))
  settings$random_seed <- if (is.null(seed)) sw_random_seed()
  settings$seed <- sw_seed(seed, call)
  entry <- sw_rng_state()
  prepared <- lapply(seq_along(networks), function(i) sw_for_network(i, sw_prepare(networks[[i]], settings, call),
                                                                     call))
  streams <- sw_network_streams(settings$seed, length(networks))
  tasks <- lapply(seq_along(networks), function(i) list(i = i, prepared = prepared[[i]], stream = streams[[i]]))
  progress <- progressr::progressor(steps = length(tasks))
  settings$call <- NULL
  control <- settings$control
  control$describe <- function(i) sw_network_label(i, labels)
  settings$control <- NULL
  results <- sw_future_lapply(tasks, sw_cohort_task, list(settings = settings, progress = progress), future_args,
                              control)
  for (i in seq_along(results)) results[[i]]$settings$call <- call
  structure(list(networks = results, labels = labels,
                 settings = c(settings[c("nrand", "random", "lattice", "swaps", "lattice_swaps", "lattice_patience",
                                       "ring", "connected", "defined_only", "clustering", "omega_rule",
                                       "disconnected", "keep", "weights", "efficiency", "local_efficiency",
                                       "threads", "seed", "random_seed", "rng_kind")], list(call = call))),
            class = "tl_small_world_cohort")
}
