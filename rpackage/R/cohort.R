# tl_small_world() over a list of networks: every network is read and
# checked first (a refusal names its place in the list), then the networks
# run through future.apply, one network per future, each drawing from its
# own stream of the seed (see small_world_streams.R), so the result is the
# same on any plan.

# A list of networks, not one network: a plain list (an igraph graph and a
# data frame edge list are lists too, and are one network each).
sw_is_network_list <- function(network) {
  is.list(network) && !is.data.frame(network) && !is_igraph(network)
}

# The labels frame: the one given (a data frame of a row per network), or a
# column 'network' of the list's names (1..N without names); a 'density'
# column from the networks' attribute "density" when every one carries it
# (as tl_threshold()'s do) and the frame has none.
sw_cohort_labels <- function(labels, networks, call) {
  count <- length(networks)
  if (is.null(labels)) {
    labels <- data.frame(network = if (is.null(names(networks))) seq_len(count) else names(networks),
                         stringsAsFactors = FALSE)
  } else if (!is.data.frame(labels) || nrow(labels) != count) {
    refuse(call, "'labels' must be a data frame with one row per network (%d), not %s", count,
           if (is.data.frame(labels)) sprintf("one of %d rows", nrow(labels)) else
             sprintf("an object of class %s", dQuote(class(labels)[[1L]], FALSE)))
  }
  reserved <- intersect(names(labels), sw_frame_columns())
  if (length(reserved)) {
    refuse(call, "'labels' must not have a column named as a result column: %s",
           paste(sQuote(reserved, FALSE), collapse = ", "))
  }
  densities <- lapply(networks, attr, "density")
  if (!"density" %in% names(labels) &&
      all(vapply(densities, function(d) is.numeric(d) && length(d) == 1L, TRUE))) {
    labels$density <- as.double(unlist(densities))
  }
  rownames(labels) <- NULL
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
# or warns of names the network: "network[[3]]: ...".
sw_for_network <- function(i, expr, call) {
  withCallingHandlers(
    tryCatch(expr, error = function(e) refuse(call, "network[[%d]]: %s", i, conditionMessage(e))),
    warning = function(w) {
      warning(simpleWarning(sprintf("network[[%d]]: %s", i, conditionMessage(w)), call))
      invokeRestart("muffleWarning")
    })
}

# One future's work: network i analysed from its prepared form and stream,
# its references built in one batch.
# Its warnings carry no call: the call may hold the whole list of networks
# (through do.call), which would then travel with every future; the
# session puts it back in each result.
sw_cohort_task <- function(task, settings, progress) {
  settings$stream <- task$i
  result <- sw_for_network(task$i, sw_analyse(task$prepared, settings, task$stream, NULL, NULL, NULL), NULL)
  progress()
  result
}

sw_cohort <- function(networks, labels, settings, seed, future_args, call) {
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
