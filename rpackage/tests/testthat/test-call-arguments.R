# The package's internal .Call routines, reached by name as anyone can, with
# arguments the R layer would never pass: each must give an R error naming
# the argument, not read out of bounds or crash. The calls run in a child
# process, so that a crash fails this test instead of ending the check.

test_that("every internal routine refuses malformed arguments, naming them", {
  skip_on_os("windows")
  cases <- c(
    'check_adjacency | "adj"     | list(1:3)',
    'check_adjacency | "adj"     | list(letters[1:4])',
    'check_adjacency | "adj"     | list(matrix(0L, 2, 3))',
    'check_lengths   | "weights" | list(a2, 1:4, 1)',
    'check_lengths   | "weights" | list(a2, matrix(1, 3, 3), 1)',
    'check_lengths   | "weights" | list(a2, matrix(1L, 2, 2), 1)',
    'check_lengths   | "adj"     | list(1:4, w2, 1)',
    'check_lengths   | "ceiling" | list(a2, w2, NaN)',
    'check_lengths   | "ceiling" | list(a2, w2, 1L)',
    'reachable       | "adj"     | list(1:3, 1L)',
    'reachable       | "adj"     | list(matrix(0L, 0, 0), 1L)',
    'reachable       | "node"    | list(a2, 3L)',
    'reachable       | "node"    | list(a2, 0L)',
    'reachable       | "node"    | list(a2, NA_integer_)',
    'reachable       | "node"    | list(a2, 1)',
    'reachable       | "node"    | list(a2, integer(0))',
    'components      | "adj"     | list(1:3)',
    'components      | "adj"     | list(matrix(0L, 0, 0))',
    'components      | "adj"     | list(list())',
    'path_length     | "adj"     | list(1:4, 1L, 1L)',
    'path_length     | "node"    | list(a2, 5L, 1L)',
    'path_length     | "threads" | list(a2, 1L, 0L)',
    'path_length     | "threads" | list(a2, NA_integer_, c(1L, 2L))',
    'degree          | "adj"     | list(1:3, TRUE)',
    'degree          | "adj"     | list(matrix(0L, 46341, 0), TRUE)',
    'degree          | "loops"   | list(a2, NA)',
    'degree          | "loops"   | list(a2, 1L)',
    'degree          | "loops"   | list(a2, logical(0))',
    'clustering      | "adj"     | list(matrix(0L, 2, 3), FALSE, 1L)',
    'clustering      | "loops"   | list(a2, "no", 1L)',
    'clustering      | "threads" | list(a2, FALSE, 2000L)',
    'mean_path_length| "weights" | list(a2, 1:4, 1L)',
    'mean_path_length| "weights" | list(a2, matrix(1, 3, 3), 1L)',
    'mean_path_length| "threads" | list(a2, NULL, "1")',
    'efficiency      | "adj"     | list(matrix(0L, 0, 0), NULL, 1L)',
    'efficiency      | "threads" | list(a2, w2, 1025L)',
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
    'sparse_measure  | "measure" | list("nope", 2L, 0L, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "measure" | list(1L, 2L, 0L, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "n"       | list("degree", 0L, integer(0), integer(0), TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "n"       | list("degree", 2, 0L, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "from"    | list("degree", 2L, 0, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "to"      | list("degree", 2L, 0L, 1:2, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "from"    | list("components", 2L, c(0L, 2L), c(1L, 1L), TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "from"    | list("clustering", 2L, -1L, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "from"    | list("efficiency", 3L, NA_integer_, 1L, FALSE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "symmetric" | list("degree", 2L, 0L, 1L, NA, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "node"    | list("reachable", 2L, 0L, 1L, TRUE, NA_integer_, FALSE, 1L)',
    'sparse_measure  | "node"    | list("path_length", 2L, 0L, 1L, TRUE, 3L, FALSE, 1L)',
    'sparse_measure  | "loops"   | list("degree", 2L, 0L, 1L, TRUE, NA_integer_, "no", 1L)',
    'sparse_measure  | "threads" | list("path_length", 2L, 0L, 1L, TRUE, NA_integer_, FALSE, 0L)',
    'hop_efficiency  | "adj"     | list(1:4, 1L)',
    'hop_efficiency  | "adj"     | list(matrix(0L, 0, 0), 1L)',
    'hop_efficiency  | "threads" | list(a2, NA_integer_)',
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
    'combine_ranges  | "parts"   | list("path_length", list(list(2L, 0L, 1L, 0L, 2L, integer(0), numeric(0)), list(2L, 1L, 2L, 0L, 2L, 1:2, c(1, 1))))')
  parts <- lapply(strsplit(cases, "|", fixed = TRUE), trimws)
  routine <- vapply(parts, `[[`, "", 1L)
  arg <- vapply(parts, function(p) eval(str2lang(p[[2L]])), "")
  out <- start_child(c(
    "a2 <- matrix(c(0L, 1L, 1L, 0L), 2)",
    "w2 <- matrix(1, 2, 2)",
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
