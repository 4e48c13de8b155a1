# The whole-graph path length and the unit-length efficiency of one large
# network, split by ranges of sources run as futures. Each range's counts
# are integers that depend on its own sources alone, so they are the same
# on whatever worker computes them; the native layer combines them in range
# order exactly as the one-process call forms the measure, so every plan
# and every split gives that call's bits.

# 'split' of tl_path_length() and tl_efficiency(): a whole number of ranges
# from 1; above 1 only where `alone` (NULL when the call can be split, else
# the sentence that says why not).
check_split <- function(split, alone, call) {
  split <- check_count(split, "split", 1L, .Machine$integer.max, call)
  if (split > 1L && !is.null(alone)) refuse(call, "'split' > 1 %s", alone)
  split
}

# The graph as the workers get it: 0-based edges from -> to and the number
# of nodes, never an n x n matrix.
edge_form <- function(graph) graph[c("n", "from", "to", "symmetric")]

# The counts of range k: sources cuts[k] to cuts[k + 1] - 1, 0-based.
range_counts <- function(k, measure, edges, cuts, threads) {
  .Call(C_range_counts, measure, edges$n, edges$from, edges$to, edges$symmetric, cuts[[k]], cuts[[k + 1L]],
        threads)
}

# measure ("path_length" or "efficiency") of a graph of n >= 1 nodes, its
# sources cut into `split` ranges (n when split is larger) of about n / split
# nodes, each run as a future on the user's plan with `threads` threads
# (retried when lost, kept in a checkpoint when asked: see run_units()), and
# combined in range order. The counts carry no random draws, so no RNG
# stream is set up for them.
by_source_ranges <- function(graph, measure, split, threads, control = list()) {
  n <- graph$n
  split <- min(split, n)
  cuts <- as.integer(floor(as.double(n) * (0:split) / split))
  parts <- run_units(seq_len(split), range_counts, list(measure = measure, edges = edge_form(graph), cuts = cuts,
                                                        threads = threads),
                     retries = if (is.null(control$retries)) 2L else control$retries,
                     checkpoint = control$checkpoint, call = control$call,
                     describe = function(k) sprintf("sources %d to %d (range %d of %d)", cuts[[k]] + 1L,
                                                    cuts[[k + 1L]], k, split))
  .Call(C_combine_ranges, measure, parts)
}
