# Checks of the scalar arguments shared by the exported functions. Each
# check reports the exported function's call, not its own, and prints an
# offending value in the fewest digits that tell it from every other double.

refuse <- function(call, fmt, ...) {
  stop(simpleError(sprintf(fmt, ...), call))
}

# A number in the fewest of 15, 16 or 17 significant digits that read back
# as the same double: 17 always do, so 1 + 1e-15 does not print as 1, while
# 1.1 prints as 1.1, not 1.1000000000000001. A string is quoted.
shortest_digits <- function(x) {
  if (is.character(x)) return(dQuote(x, FALSE))
  x <- as.double(x)
  if (!is.finite(x)) return(format(x))
  for (digits in 15:16) {
    text <- sprintf("%.*g", digits, x)
    if (as.double(text) == x) return(text)
  }
  sprintf("%.17g", x)
}

# "1 node", "2 nodes".
count_of <- function(count, noun) sprintf("%.0f %s%s", as.double(count), noun, if (count == 1) "" else "s")

# One of choices, given whole or as a unique prefix, or all of them (the
# default, meaning the first), as match.arg() takes it; refused naming arg.
check_choice <- function(x, arg, choices, call) {
  if (identical(x, choices)) return(choices[[1L]])
  at <- if (is.character(x) && length(x) == 1L && !is.na(x)) pmatch(x, choices) else NA
  if (is.na(at)) {
    given <- if (is.character(x) && length(x) == 1L) paste(", not", shortest_digits(x)) else ""
    refuse(call, "'%s' must be one of %s%s", arg, paste(dQuote(choices, FALSE), collapse = ", "), given)
  }
  choices[[at]]
}

# The limits of the native layer, read from it when the package loads (see
# zzz.R; call_arguments.h writes them): a dense matrix of at most max_nodes
# rows (its n * n positions are 32-bit ints), an edge list's node numbers up
# to max_listed_nodes, and up to max_threads threads.
max_nodes <- NA_integer_
max_listed_nodes <- NA_integer_

# A single whole number from lower to upper, returned as an integer.
check_count <- function(x, arg, lower, upper, call) {
  if (length(x) != 1L || !is.numeric(x) || is.na(x) || x != trunc(x) ||
      x < lower || x > upper) {
    refuse(call, "'%s' must be a single whole number from %s to %s",
           arg, format(lower, scientific = FALSE), format(upper, scientific = FALSE))
  }
  as.integer(x)
}

check_flag <- function(x, arg, call) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    refuse(call, "'%s' must be TRUE or FALSE", arg)
  }
  x
}

# A node by its number from 1 to n, or by its name where the graph has names.
check_node <- function(node, graph, call) {
  if (is.character(node) && length(node) == 1L && !is.na(node) && !is.null(graph$names)) {
    at <- match(node, graph$names)
    if (is.na(at)) refuse(call, "'node' %s is not the name of a node", shortest_digits(node))
    return(at)
  }
  check_count(node, "node", 1L, graph$n, call)
}

# Names per-node results after the nodes, where the graph names them.
per_node <- function(values, graph) {
  names(values) <- graph$names
  values
}

# The arguments of '...' that go to future.apply::future_lapply(): only its
# own, by name, as any other would reach the function it applies; and not
# those the caller sets itself (reserved).
check_future_args <- function(args, reserved, call) {
  passed_on <- setdiff(names(formals(future.apply::future_lapply)), c("X", "FUN", "...", reserved))
  names <- if (is.null(names(args))) rep("", length(args)) else names(args)
  bad <- names[!(names %in% passed_on)]
  if (length(bad)) {
    refuse(call, "'...' takes only these arguments of future.apply::future_lapply(), by name: %s; not %s",
           paste(passed_on, collapse = ", "), if (bad[[1L]] == "") "an unnamed one" else sQuote(bad[[1L]], FALSE))
  }
}
