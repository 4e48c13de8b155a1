# ij, the hop search, components and characteristic path length through .C,
# on the worked examples of tests/cases/connectivity.tsv.

reachable <- function(node, n, adjacency) {
  out <- .C("Rreachable_component", as.integer(node), as.integer(n), as.integer(adjacency),
            result = guarded_double(max(n + 1L, 0L)))$result
  without_sentinels(out, max(n + 1L, 0L))
}
components <- function(n, adjacency) {
  slots <- if (n < 0L) 0L else n + 3L
  out <- .C("Rconnex_components", as.integer(n), as.integer(adjacency), result = guarded_double(slots, fill = -1))$result
  without_sentinels(out, slots)
}
path_length <- function(node, n, size, adjacency) {
  out <- .C("Rcharac_path_length", as.integer(node), as.integer(n), as.integer(size), as.integer(adjacency),
            result = guarded_double(1L))$result
  without_sentinels(out, 1L)
}

test_that("ij and reachable_component take values: they are only resolvable from R", {
  for (name in c("ij", "reachable_component")) expect_true(is.loaded(name), label = name)
})

test_that("the three exports on the worked examples", {
  call <- list(
    Rreachable_component = function(n, adjacency, arguments) reachable(arguments[[1L]], n, adjacency),
    Rconnex_components = function(n, adjacency, arguments) components(n, adjacency),
    Rcharac_path_length = function(n, adjacency, arguments) path_length(arguments[[1L]], n, arguments[[2L]], adjacency)
  )
  for (entry in names(call)) {
    for (case in read_cases("connectivity", entry)) {
      got <- call[[entry]](as.integer(case$n), case_adjacency(case), as.integer(case_numbers(case$arguments)))
      expect_case_bits(got, case_numbers(case$result), case)
    }
  }
})

test_that("the typical chain: the largest component feeds the path length", {
  cc <- components(5L, two_parts)
  expect_bits(path_length(cc[6L], 5L, cc[7L], two_parts), 1.3333333333333333)
})

test_that("scalars are read, never written", {
  args <- .C("Rconnex_components", n = 4L, as.integer(path4), result = double(7L))
  expect_bits(args$n, 4L)
})
