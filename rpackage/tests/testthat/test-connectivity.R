# The worked examples of tests/cases/connectivity.tsv that the functions
# take: matrices of 0 and 1, and a node of the graph.
test_that("tl_reachable gives the nodes reached and the mean hop distance of .C", {
  for (case in read_cases("connectivity", "Rreachable_component")) {
    adj <- case_adjacency(case)
    n <- nrow(adj)
    node <- as.integer(case$arguments)
    if (n == 0L || !all(adj %in% 0:1) || node < 1L || node > n) next
    want <- case_numbers(case$result)
    got <- tl_reachable(adj, node)
    expect_identical(got$reached, which(want[seq_len(n)] == 1), label = case$name)
    expect_case_bits(got$mean_distance, if (want[[n + 1L]] == -1) NA_real_ else want[[n + 1L]], case)
  }
  expect_identical(tl_reachable(path4, 2), list(reached = 1:4, mean_distance = 1.3333333333333333))
  expect_identical(tl_reachable(with_isolated, 4), list(reached = 4L, mean_distance = NA_real_))
})

test_that("tl_components gives the labels, the largest component and the count", {
  expect_identical(tl_components(two_parts),
                   list(membership = c(1L, 1L, 3L, 3L, 3L), largest = 3L, largest_size = 3L, count = 2L))
  for (case in read_cases("connectivity", "Rconnex_components")) {
    adj <- case_adjacency(case)
    if (nrow(adj) == 0L || !all(adj %in% 0:1)) next
    expect_case_bits(as.double(unlist(tl_components(adj), use.names = FALSE)), case_numbers(case$result), case)
  }
  expect_identical(tl_components(matrix(0L, 0, 0)),
                   list(membership = integer(0), largest = NA_integer_, largest_size = 0L, count = 0L))
})

test_that("tl_path_length divides by the size of the node's reach", {
  expect_bits(tl_path_length(two_parts), 1.3333333333333333)
  expect_bits(tl_path_length(two_parts),
              native("Rcharac_path_length", 3L, 5L, 3L, as.integer(two_parts), result = double(1L))$result)
  expect_bits(tl_path_length(two_parts, node = 4),
              native("Rcharac_path_length", 4L, 5L, 3L, as.integer(two_parts), result = double(1L))$result)
  # The start node's mean comes first, so the hub and a leaf differ in the last bit.
  expect_bits(tl_path_length(star), 1.5000000000000002)
  leaf_hub <- graph(4, c(3, 1), c(3, 2), c(3, 4))
  expect_bits(tl_path_length(leaf_hub), 1.5000000000000002)
  expect_bits(tl_path_length(leaf_hub, node = 4), 1.5)
  expect_bits(tl_path_length(two_parts, node = 1), 1)
  expect_bits(tl_path_length(fan), 0.5833333333333333)
  # Node 2 of the fan reaches only itself; node 1 reaches 1 and 2.
  expect_bits(tl_path_length(fan, node = 2), NA_real_)
  expect_bits(tl_path_length(fan, node = 1),
              native("Rcharac_path_length", 1L, 4L, 2L, as.integer(fan), result = double(1L))$result)
  expect_bits(tl_path_length(with_isolated, node = 4), NA_real_)
  expect_bits(tl_path_length(matrix(0L, 1, 1)), NA_real_)
  expect_bits(tl_path_length(matrix(0L, 0, 0)), NA_real_)
})
