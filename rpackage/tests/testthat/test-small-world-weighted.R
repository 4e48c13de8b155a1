# The weighted small-world analysis: references whose edges carry the
# network's weights, measured by Onnela's clustering and the paths over the
# weights' lengths, beside a binary analysis that the weights leave as it is.

# A connected Watts-Strogatz graph with strengths in (0, 1], the same both
# ways along each edge.
sw_weighted_fixture <- function(n = 40, k = 3, p = 0.1) {
  a <- sw_watts_strogatz(n, k, p)
  s <- matrix(0, n, n)
  s[upper.tri(s)] <- round(stats::runif(n * (n - 1) / 2, 0.05, 1), 3)
  s <- (s + t(s)) * a
  list(adjacency = a, strengths = s)
}

# The sum of x in order in doubles, as the library adds its nodes.
sw_ordered_sum <- function(x) Reduce(`+`, x, 0)

binary_parts <- c("sigma", "omega", "lattice_C", "lattice_C_max", "lattice_C_mean", "lattice_floored",
                  "normalised", "random", "lattice", "component")

test_that("weights leave every binary result as it is, for every input form and model", {
  set.seed(3)
  g <- sw_weighted_fixture()
  binary <- tl_small_world(g$adjacency, nrand = 3, seed = 9, local_efficiency = TRUE)
  lengths <- ifelse(g$adjacency == 1L, 1 / g$strengths, 0)
  graph <- igraph::graph_from_adjacency_matrix(g$strengths, mode = "undirected", weighted = TRUE)
  cases <- list(
    inverse = list(g$strengths, "inverse"), neglog = list(g$strengths, "neglog"),
    sparse = list(Matrix::Matrix(g$strengths, sparse = TRUE), "inverse"),
    igraph = list(graph, "inverse"), lengths = list(g$adjacency, lengths))
  for (name in names(cases)) {
    weighted <- tl_small_world(cases[[name]][[1L]], weights = cases[[name]][[2L]], nrand = 3, seed = 9,
                               local_efficiency = TRUE, lattice_cost = "binary")
    for (part in binary_parts) expect_identical(weighted[[part]], binary[[part]], info = paste(name, part))
    # The default weighted lattice cost moves only the lattice references,
    # and only where there are strengths to weigh the ring with.
    pulled <- tl_small_world(cases[[name]][[1L]], weights = cases[[name]][[2L]], nrand = 3, seed = 9,
                             local_efficiency = TRUE)
    expect_identical(pulled$random, binary$random, info = name)
    expect_identical(identical(pulled$lattice, binary$lattice), name == "lengths", info = name)
    expect_identical(pulled$settings$lattice_cost, if (name == "lengths") "binary" else "weighted", info = name)
    expect_identical(weighted$network[c("n", "m", "C", "L", "E", "E_loc")],
                     binary$network[c("n", "m", "C", "L", "E", "E_loc")], info = name)
    expect_identical(is.finite(weighted$weighted$sigma), name != "lengths", info = name)
    expect_identical(is.na(weighted$weighted$network[["C_w"]]), name == "lengths", info = name)
  }
  expect_null(binary$weighted)
})

test_that("the network's C_w, L_w and E_w are those of tl_clustering() and tl_efficiency()", {
  set.seed(4)
  g <- sw_weighted_fixture(n = 30)
  for (rule in c("inverse", "neglog")) {
    r <- tl_small_world(g$strengths, weights = rule, nrand = 2, seed = 1, lattice = "none")
    per_node <- tl_clustering(g$adjacency, weights = g$strengths)
    # A node of fewer than two neighbours adds 0 (NetworkX's convention);
    # this graph has none such, so it is also the mean of the defined ones.
    expect_identical(r$weighted$network[["C_w"]], sw_ordered_sum(ifelse(is.na(per_node), 0, per_node)) / 30)
    e <- tl_efficiency(g$strengths, weights = rule)
    expect_identical(r$weighted$network[["E_w"]], e$efficiency)
    expect_identical(r$weighted$network[["E_w"]], r$network[["E_weighted"]])
    expect_identical(r$weighted$network[["L_w"]], sw_ordered_sum(e$mean_path_length) / 30)
    expect_identical(r$weighted$sigma,
                     (r$weighted$network[["C_w"]] / r$weighted$random$mean[["C_w"]]) /
                       (r$weighted$network[["L_w"]] / r$weighted$random$mean[["L_w"]]))
    expect_true(is.na(r$weighted$omega))
  }
})

test_that("every reference keeps the network's lengths, each on an edge, and is measured with them", {
  set.seed(5)
  g <- sw_weighted_fixture(n = 30)
  ends <- sw_edge_ends(g$adjacency)
  at <- matrix(ends, ncol = 2L, byrow = TRUE)
  strengths <- g$strengths[at]
  lengths <- 1 / strengths
  for (model in c("rewire", "latticize")) {
    out <- .Call(C_small_world_reference, 30L, ends, strengths, lengths, model, 3000, 300, "random", TRUE,
                 TRUE, FALSE, TRUE, 1L, 2^32)
    edges <- attr(out, "edges")
    carried <- attr(out, "lengths")
    expect_gt(out[["accepted"]], 0)
    expect_identical(sort(carried), sort(lengths))
    adj <- matrix(0L, 30, 30)
    len <- matrix(0, 30, 30)
    adj[edges] <- adj[edges[, 2:1]] <- 1L
    len[edges] <- len[edges[, 2:1]] <- carried
    expect_false(identical(adj, g$adjacency))
    e <- tl_efficiency(adj, weights = len)
    expect_identical(out[["E_w"]], e$efficiency)
    expect_identical(out[["L_w"]], sw_ordered_sum(e$mean_path_length) / 30)
  }
})

test_that("models whose graphs are not the network's edges have no weighted values, and bad weights are refused", {
  set.seed(6)
  g <- sw_weighted_fixture(n = 20)
  r <- tl_small_world(g$strengths, weights = "inverse", nrand = 2, seed = 1, random = "gnm", lattice = "ring")
  expect_true(all(is.na(r$weighted$random$graphs)))
  expect_true(all(is.na(r$weighted$lattice$graphs)))
  expect_true(is.na(r$weighted$sigma))
  ends <- sw_edge_ends(g$adjacency)
  m <- length(ends) / 2
  call <- function(strengths, lengths, model = "rewire", n = 20L, limit = 2^32) {
    .Call(C_small_world_reference, n, ends, strengths, lengths, model, 10, 0, "random", TRUE, FALSE,
          FALSE, FALSE, 1L, limit)
  }
  expect_error(call(NULL, rep(1, m - 1)), "'lengths' must be a double vector of one value per edge")
  expect_error(call(NULL, c(NaN, rep(1, m - 1))), "'lengths' must hold values of 0 or more")
  expect_error(call(c(Inf, rep(1, m - 1)), rep(1, m)), "'strengths' must hold values finite")
  expect_error(call(NULL, rep(1, m), "gnm"), "G\\(n, m\\) and the ring")
  expect_error(call(NULL, rep(1, m), n = 40000L), "'n': the weighted measures of 40000 nodes need")
  expect_error(call(NULL, rep(1, m), limit = "a lot"), "'limit' must be a single number of bytes")
  expect_error(call(rep(1, m), NULL), "'strengths' must be NULL when 'lengths' is NULL")
})

test_that("an edge list of strengths, in any order of rows and ends, is analysed as its matrix is", {
  set.seed(3)
  g <- sw_weighted_fixture(n = 30)
  at <- which(upper.tri(g$strengths) & g$adjacency == 1L, arr.ind = TRUE)
  frame <- data.frame(from = at[, 1L], to = at[, 2L], weight = g$strengths[at])
  want <- sw_comparable(tl_small_world(g$strengths, weights = "inverse", nrand = 2, seed = 4, lattice = "none"))
  shuffled <- frame[sample.int(nrow(frame)), ]
  flip <- seq_len(nrow(shuffled)) %% 2L == 0L
  shuffled[flip, 1:2] <- shuffled[flip, 2:1]
  for (edges in list(frame, shuffled)) {
    expect_identical(sw_comparable(tl_small_world(edges, weights = "inverse", nrand = 2, seed = 4, lattice = "none")),
                     want)
  }
  # A row listed twice with two strengths is two lengths on one edge.
  twice <- rbind(frame, transform(frame[1L, ], weight = weight / 2))
  expect_error(tl_small_world(twice, weights = "inverse", nrand = 2, lattice = "none"),
               "the lengths made of the strengths of 'network' must be the same both ways")
})

test_that("strengths symmetric to the last bits are read from the upper triangle; more is refused with the remedy", {
  set.seed(9)
  g <- sw_weighted_fixture(n = 20)
  s <- g$strengths
  lower <- which(lower.tri(s) & s > 0)
  nudged <- s
  nudged[lower] <- s[lower] * (1 + 2 * .Machine$double.eps)
  expect_false(identical(nudged, t(nudged)))
  settings <- list(weights = "inverse", nrand = 2, seed = 4, lattice = "none")
  expect_identical(sw_comparable(do.call(tl_small_world, c(list(nudged), settings))),
                   sw_comparable(do.call(tl_small_world, c(list(s), settings))))
  expect_identical(tl_clustering(g$adjacency, weights = nudged), tl_clustering(g$adjacency, weights = s))
  expect_identical(tl_local_efficiency(nudged, "inverse"), tl_local_efficiency(s, "inverse"))
  far <- s
  far[lower[[1L]]] <- s[lower[[1L]]] * (1 + 1e-9)
  expect_error(do.call(tl_small_world, c(list(far), settings)),
               "strengths of 'network' must be the same both ways.*; \\(x \\+ t\\(x\\)\\) / 2 is the symmetric part")
  expect_error(tl_clustering(g$adjacency, weights = far), "'weights' must be the same both ways")
})
