# The package's internal .Call routines, reached by name as anyone can, with
# arguments the R layer would never pass: each must give an R error naming
# the argument, not read out of bounds or crash. The calls run in a child
# process, so that a crash fails this test instead of ending the check.

test_that("every internal routine refuses malformed arguments, naming them", {
  skip_on_os("windows")
  cases <- c(
    'graph_build     | "n"       | list(0L, integer(0), integer(0), TRUE)',
    'graph_build     | "n"       | list(2, 0L, 1L, TRUE)',
    'graph_build     | "from"    | list(2L, 0, 1L, TRUE)',
    'graph_build     | "to"      | list(2L, 0L, 1:2, TRUE)',
    'graph_build     | "from"    | list(2L, c(0L, 2L), c(1L, 1L), TRUE)',
    'graph_build     | "from"    | list(2L, -1L, 1L, TRUE)',
    'graph_build     | "from"    | list(3L, NA_integer_, 1L, FALSE)',
    'graph_build     | "symmetric" | list(2L, 0L, 1L, NA)',
    'graph_measure   | "graph"   | list(a2, "degree", NA_integer_, FALSE, 1L)',
    'graph_measure   | "measure" | list(g2, "nope", NA_integer_, FALSE, 1L)',
    'graph_measure   | "measure" | list(g2, 1L, NA_integer_, FALSE, 1L)',
    'graph_measure   | "node"    | list(g2, "reachable", NA_integer_, FALSE, 1L)',
    'graph_measure   | "node"    | list(g2, "reachable", 0L, FALSE, 1L)',
    'graph_measure   | "node"    | list(g2, "reachable", 1, FALSE, 1L)',
    'graph_measure   | "node"    | list(g2, "path_length", 3L, FALSE, 1L)',
    'graph_measure   | "loops"   | list(g2, "degree", NA_integer_, "no", 1L)',
    'graph_measure   | "loops"   | list(g2, "clustering", NA_integer_, logical(0), 1L)',
    'graph_measure   | "threads" | list(g2, "path_length", NA_integer_, FALSE, 0L)',
    'graph_measure   | "threads" | list(g2, "clustering", NA_integer_, FALSE, 2000L)',
    'sparse_weighted | "measure" | list("nope", 2L, 0L, 1L, NULL, FALSE, 1L, FALSE)',
    'sparse_weighted | "n"       | list("efficiency", 0L, integer(0), integer(0), NULL, FALSE, 1L, FALSE)',
    'sparse_weighted | "to"      | list("efficiency", 2L, 0L, 5L, NULL, FALSE, 1L, FALSE)',
    'sparse_weighted | "lengths" | list("mean_path_length", 2L, 0L, 1L, 1:2, FALSE, 1L, FALSE)',
    'sparse_weighted | "lengths" | list("clustering", 2L, 0L, 1L, NULL, FALSE, 1L, FALSE)',
    'sparse_weighted | "symmetric" | list("clustering", 2L, 0L, 1L, 1, NA, 1L, FALSE)',
    'sparse_weighted | "threads" | list("efficiency", 2L, 0L, 1L, NULL, FALSE, "1", FALSE)',
    'sparse_weighted | "distances" | list("efficiency", 2L, 0L, 1L, NULL, FALSE, 1L, NA)',
    'ring_lattice    | "n"       | list(1L, 1L)',
    'ring_lattice    | "n"       | list(5, 3L)',
    'ring_lattice    | "n"       | list(NA_integer_, 1L)',
    'ring_lattice    | "m"       | list(5L, 11L)',
    'ring_lattice    | "m"       | list(5L, 0L)',
    'random_graph    | "n"       | list(46341L, 1)',
    'random_graph    | "m"       | list(5L, 3L)',
    'random_graph    | "m"       | list(5L, 11)',
    'random_graph    | "m"       | list(5L, 2.5)',
    'random_graph    | "m"       | list(5L, NaN)',
    'random_graph    | "m"       | list(5L, c(1, 2))',
    'range_counts    | "measure" | list("degree", 2L, 0L, 1L, TRUE, 0L, 2L, 1L)',
    'range_counts    | "first"   | list("efficiency", 2L, 0L, 1L, TRUE, 3L, 3L, 1L)',
    'range_counts    | "last"    | list("efficiency", 2L, 0L, 1L, TRUE, 1L, 0L, 1L)',
    'range_counts    | "from"    | list("path_length", 2L, 5L, 1L, TRUE, 0L, 2L, 1L)',
    'range_counts    | "threads" | list("path_length", 2L, 0L, 1L, TRUE, 0L, 2L, 0L)',
    'combine_ranges  | "measure" | list("degree", list())',
    'combine_ranges  | "parts"   | list("efficiency", list())',
    'combine_ranges  | "parts"   | list("efficiency", list(list(2L, 0L, 2L)))',
    'combine_ranges  | "parts"   | list("efficiency", list(list(2L, 0L, 2L, c(0, NaN))))',
    'combine_ranges  | "parts"   | list("efficiency", list(list(2L, 0L, 2L, c(0, 2^53))))',
    'combine_ranges  | "parts"   | list("efficiency", list(list(2L, 0L, 2L, c(0, 3))))',
    'combine_ranges  | "parts"   | list("efficiency", list(list(4L, 0L, 1L, c(0, 1)), list(4L, 2L, 4L, c(0, 1))))',
    'combine_ranges  | "parts"   | list("path_length", list(list(2L, 0L, 2L, 0L, 2L, 1:2, 1)))',
    'combine_ranges  | "parts"   | list("path_length", list(list(2L, 0L, 2L, 0L, 3L, 1:2, c(1, 1))))',
    'combine_ranges  | "parts"   | list("path_length", list(list(2L, 0L, 2L, 5L, 2L, 1:2, c(1, 1))))',
    'combine_ranges  | "parts"   | list("path_length", list(list(2L, 0L, 1L, 0L, 2L, integer(0), numeric(0)), list(2L, 1L, 2L, 0L, 2L, 1:2, c(1, 1))))',
    'nbs             | "n"       | list(matrix(0, 3, 2), matrix(0, 3, 2), 1L, 1, "both", FALSE, matrix(0L, 4, 0), 1L)',
    'nbs             | "x"       | list(1:3, matrix(0, 3, 2), 3L, 1, "both", FALSE, matrix(0L, 4, 0), 1L)',
    'nbs             | "y"       | list(matrix(0, 3, 2), matrix(0, 2, 2), 3L, 1, "both", FALSE, matrix(0L, 4, 0), 1L)',
    'nbs             | "y"       | list(matrix(0, 3, 2), matrix(0, 3, 3), 3L, 1, "both", TRUE, matrix(0L, 2, 0), 1L)',
    'nbs             | "paired"  | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "both", NA, matrix(0L, 4, 0), 1L)',
    'nbs             | "threshold" | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, NaN, "both", FALSE, matrix(0L, 4, 0), 1L)',
    'nbs             | "tail"    | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "up", FALSE, matrix(0L, 4, 0), 1L)',
    'nbs             | "labels"  | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "both", FALSE, matrix(0L, 3, 1), 1L)',
    'nbs             | "labels"  | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "both", FALSE, matrix(2L, 4, 1), 1L)',
    'nbs             | "labels"  | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "both", FALSE, matrix(0L, 4, 1), 1L)',
    'nbs             | "threads" | list(matrix(0, 3, 2), matrix(0, 3, 2), 3L, 1, "both", FALSE, matrix(0L, 4, 0), 0L)',
    'threshold       | "similarity" | list("a", FALSE, FALSE, 1, NULL)',
    'threshold       | "similarity" | list(matrix(0, 2, 3), FALSE, FALSE, 1, NULL)',
    'threshold       | "similarity" | list(matrix(0, 0, 0), FALSE, FALSE, 1, NULL)',
    'propensity      | "n"       | list(1L, numeric(0), numeric(0), FALSE, 1L)',
    'propensity      | "network" | list(3L, c(1, 0), c(1, 0, 0), FALSE, 1L)',
    'propensity      | "random"  | list(3L, c(1, 0, 0), c(-1, 0, 0), FALSE, 1L)',
    'propensity      | "random"  | list(3L, c(1, 0, 0), c(Inf, 0, 0), TRUE, 1L)',
    'propensity      | "weighted" | list(3L, c(1, 0, 0), c(1, 0, 0), NA, 1L)')
  parts <- lapply(strsplit(cases, "|", fixed = TRUE), trimws)
  routine <- vapply(parts, `[[`, "", 1L)
  arg <- vapply(parts, function(p) eval(str2lang(p[[2L]])), "")
  out <- start_child(c(
    "a2 <- matrix(c(0L, 1L, 1L, 0L), 2)",
    "w2 <- matrix(1, 2, 2)",
    "g2 <- .Call(tessaline:::C_graph_build, 2L, 0L, 1L, TRUE)",
    sprintf("cat('case %d', tryCatch({ do.call(.Call, c(list(%s), %s, PACKAGE = 'tessaline')); 'returned' },
             error = function(e) conditionMessage(e)), '\\n')",
            seq_along(cases), dQuote(routine, FALSE), vapply(parts, `[[`, "", 3L)),
    "cat('usable', tl_degree(a2), '\\n')"))
  expect_match(wait_for_line(out, "^usable", 120), "^usable 1 1 $")
  lines <- readLines(out)
  for (k in seq_along(cases)) {
    line <- grep(sprintf("^case %d ", k), lines, value = TRUE)
    expect_length(line, 1L)
    expect_match(line, sprintf("'%s'", arg[[k]]), fixed = TRUE, label = cases[[k]])
  }
})
