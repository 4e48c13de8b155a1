# The whole-graph path length and efficiency with the sources cut into
# ranges run as futures: the bits of the one-process call, sequentially and
# on two local workers, on a dense matrix (directed, several components, so
# the largest one's seed is not node 1) and on a sparse directed one (whose
# largest search starts inside the node order), at splits that leave some
# ranges without a node of the component and at one above n.

split_cases <- function() {
  dense <- gnp(300, 0.008, 11)
  set.seed(12)
  # Some arcs one way only, so that a matrix read transposed differs.
  dense[sample(which(dense == 1L), 150L)] <- 0L
  n <- 1500L
  arcs <- unique(cbind(sample.int(n, 4 * n, replace = TRUE), sample.int(n, 4 * n, replace = TRUE)))
  directed <- Matrix::sparseMatrix(i = arcs[, 1L], j = arcs[, 2L], x = 1, dims = c(n, n))
  list(dense = dense, directed = directed, pair = matrix(c(0L, 1L, 1L, 0L), 2))
}

# On workers, a split above n (one range per node) is run on the pair only:
# every range is a future, and a future of a multisession worker costs
# tens of milliseconds, so 1800 one-node ranges would cost minutes and
# check nothing the pair and the sequential plan do not.
run_splits <- function(graphs, splits, per_node = TRUE) {
  lapply(graphs, function(g) {
    ks <- if (per_node || nrow(g) <= 2L) splits else splits[splits < nrow(g)]
    list(L = vapply(ks, function(k) tl_path_length(g, split = k, threads = 2L), 0),
         E = vapply(ks, function(k) tl_efficiency(g, split = k)$efficiency, 0))
  })
}

test_that("split sources give the one-process bits on every plan", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("future")
  graphs <- split_cases()
  whole <- lapply(graphs, function(g) {
    list(L = tl_path_length(g), E = tl_efficiency(g, distances = FALSE)$efficiency)
  })
  splits <- c(2L, 3L, 7L, 2000L)
  old <- future::plan(future::sequential)
  on.exit(future::plan(old), add = TRUE)
  sequential <- run_splits(graphs, splits)
  future::plan(future::multisession, workers = 2L)
  workers <- run_splits(graphs, splits, per_node = FALSE)
  future::plan(future::sequential)
  for (name in names(graphs)) {
    for (measure in c("L", "E")) {
      label <- paste(name, measure)
      expect_identical(sequential[[name]][[measure]], rep(whole[[name]][[measure]], length(splits)), label = label)
      on_workers <- workers[[name]][[measure]]
      expect_identical(on_workers, sequential[[name]][[measure]][seq_along(on_workers)], label = label)
    }
  }
  expect_length(workers$pair$L, length(splits))
  # The graphs are the cases they stand for: components, a directed
  # graph whose largest search starts past node 1, values that are no
  # short binary fractions.
  expect_gt(tl_components(graphs$dense)$count, 1L)
  expect_gt(tl_components(graphs$directed)$largest, 1L)
  expect_false(whole$dense$L == round(whole$dense$L, 3))
})

test_that("split refuses what it cannot cut", {
  ring <- tl_ring_lattice(8, 16)
  cases <- list(
    list(quote(tl_path_length(ring, split = 0)), "'split' must be a single whole number"),
    list(quote(tl_path_length(ring, split = 2.5)), "'split' must be a single whole number"),
    list(quote(tl_path_length(ring, split = NA)), "'split' must be a single whole number"),
    list(quote(tl_efficiency(ring, split = "2")), "'split' must be a single whole number"),
    list(quote(tl_path_length(ring, node = 1, split = 2)), "'split' > 1 splits the whole-graph path length: 'node' must be NULL"),
    list(quote(tl_efficiency(ring, weights = "inverse", split = 2)), "'split' > 1 splits the unit-length efficiency: 'weights' must be NULL"),
    list(quote(tl_efficiency(ring, distances = TRUE, split = 2)), "'split' > 1 gives the efficiency alone: 'distances' must be NULL or FALSE"))
  for (case in cases) {
    expect_error(eval(case[[1L]]), case[[2L]], fixed = TRUE, label = deparse(case[[1L]]))
  }
  # A graph of no nodes or one: the one-process NA, split or not.
  expect_identical(tl_path_length(matrix(0L, 1, 1), split = 3), NA_real_)
  expect_identical(tl_efficiency(matrix(0L, 1, 1), split = 3)$efficiency, NA_real_)
  expect_identical(tl_efficiency(matrix(0L, 0, 0), split = 3)$efficiency, NA_real_)
})

test_that("the combining routine refuses counts no range could hold", {
  # Parts can come back from a checkpoint file or another process: every
  # value is checked before it is read as a count.
  ring <- tl_ring_lattice(8, 16)
  arcs <- which(ring == 1, arr.ind = TRUE) - 1L
  counts <- function(measure, first, last) {
    .Call(tessaline:::C_range_counts, measure, 8L, arcs[, 1L], arcs[, 2L], FALSE, first, last, 1L)
  }
  lengths <- list(counts("path_length", 0L, 3L), counts("path_length", 3L, 8L))
  pairs <- list(counts("efficiency", 0L, 5L), counts("efficiency", 5L, 8L))
  combine <- function(measure, parts) .Call(tessaline:::C_combine_ranges, measure, parts)
  expect_identical(combine("path_length", lengths), tl_path_length(ring))
  expect_identical(combine("efficiency", pairs), tl_efficiency(ring)$efficiency)
  spoil <- function(parts, element, value) {
    parts[[2L]][[element]][[1L]] <- value
    parts
  }
  cases <- list(
    list("path_length", spoil(lengths, "hop_sum", 0.5), "a count is not a whole number from 0 below 2^53"),
    list("path_length", spoil(lengths, "hop_sum", NaN), "a count is not a whole number"),
    list("path_length", spoil(lengths, "hop_sum", 2^53), "a count is not a whole number"),
    list("path_length", spoil(lengths, "reached", -1L), "a total reaches more nodes than the graph has"),
    list("path_length", spoil(lengths, "reached", 8L), "a total reaches more nodes than the graph has"),
    list("path_length", spoil(lengths, "first", 4L), "not consecutive"),
    list("path_length", spoil(lengths, "reached", 1), "element 6 of a part is not"),
    list("efficiency", spoil(pairs, "pairs", -1), "a count is not a whole number"),
    list("efficiency", spoil(pairs, "pairs", Inf), "a count is not a whole number"),
    list("efficiency", rev(pairs), "not consecutive"))
  for (case in cases) {
    expect_error(combine(case[[1L]], case[[2L]]), case[[3L]], fixed = TRUE, label = case[[3L]])
  }
})
