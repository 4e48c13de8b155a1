# Checks of the scalar arguments shared by the exported functions. Each
# check reports the exported function's call, not its own, and prints an
# offending value in full precision.

refuse <- function(call, fmt, ...) {
  stop(simpleError(sprintf(fmt, ...), call))
}

# A value as it is stored: 17 significant digits tell any two doubles apart,
# so 1 + 1e-15 does not print as 1.
full_precision <- function(x) {
  if (is.character(x)) return(dQuote(x, FALSE))
  sprintf("%.17g", x)
}

# Positions in the native layer are 32-bit ints, so n * n must fit one.
max_nodes <- 46340L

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
    if (is.na(at)) refuse(call, "'node' %s is not the name of a node", full_precision(node))
    return(at)
  }
  check_count(node, "node", 1L, graph$n, call)
}

# Names per-node results after the nodes, where the graph names them.
per_node <- function(values, graph) {
  names(values) <- graph$names
  values
}
