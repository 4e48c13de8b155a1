test_that("reachable gives the reached nodes and mean hop distance of .C", {
  cases <- list(list(path4, 2L), list(two_parts, 5L), list(with_isolated, 4L),
                list(fan, 1L), list(fan, 3L))
  for (case in cases) {
    adj <- case[[1L]]
    n <- nrow(adj)
    raw <- native("Rreachable_component", case[[2L]], n, as.integer(adj),
                  result = double(n + 1L))$result
    got <- reachable(adj, case[[2L]])
    expect_identical(got$reached, which(raw[seq_len(n)] == 1))
    expect_identical(got$mean_distance, raw[[n + 1L]])
  }
  expect_identical(reachable(path4, 2), list(reached = 1:4, mean_distance = 1.3333333333333333))
  expect_identical(reachable(with_isolated, 4), list(reached = 4L, mean_distance = -1))
})

test_that("components gives the labels, the largest component and the count", {
  expect_identical(components(two_parts),
                   list(membership = c(1L, 1L, 3L, 3L, 3L), largest = 3L,
                        largest_size = 3L, count = 2L))
  expect_identical(components(fan)$membership, rep(3L, 4L))
  for (adj in list(path4, two_parts, with_isolated, fan)) {
    n <- nrow(adj)
    raw <- native("Rconnex_components", n, as.integer(adj), result = double(n + 3L))$result
    got <- components(adj)
    expect_identical(as.double(unlist(got, use.names = FALSE)), raw)
  }
  expect_identical(components(matrix(0L, 0, 0)),
                   list(membership = integer(0), largest = -1L, largest_size = 0L, count = 0L))
})

test_that("path_length takes the largest component unless told otherwise", {
  expect_identical(path_length(two_parts), 1.3333333333333333)
  expect_identical(path_length(two_parts),
                   native("Rcharac_path_length", 3L, 5L, 3L, as.integer(two_parts),
                          result = double(1L))$result)
  # The start node's mean comes first, so the hub and a leaf differ in the last bit.
  expect_identical(path_length(star), 1.5000000000000002)
  leaf_hub <- graph(4, c(3, 1), c(3, 2), c(3, 4))
  expect_identical(path_length(leaf_hub), 1.5000000000000002)
  expect_identical(path_length(leaf_hub, node = 4), 1.5)
  expect_identical(path_length(two_parts, node = 1), 1)
  expect_identical(path_length(with_isolated, node = 4), -1)
  expect_identical(path_length(with_isolated, node = 4, size = 2), -0.5)
  expect_identical(path_length(fan), 0.5833333333333333)
})

test_that("per-node results carry the node names of the matrix", {
  named <- path4
  dimnames(named) <- list(letters[1:4], letters[1:4])
  expect_named(reachable(named, 2)$reached, letters[1:4])
  expect_named(components(named)$membership, letters[1:4])
  expect_named(degree(named), letters[1:4])
  expect_identical(dimnames(efficiency(named)$distances), dimnames(named))
})
