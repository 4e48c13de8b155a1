# The conventions of the small-world result: omega's lattice clustering,
# the clustering C is taken as, what a disconnected network becomes, and the
# reference graphs kept and given back.

# Latora and Marchiori's mean local efficiency: the efficiency of the
# subgraph each node's neighbours induce, 0 below two neighbours (igraph's
# own local efficiency also lets paths run outside the neighbourhood).
sw_local_efficiency <- function(g) {
  mean(vapply(seq_len(igraph::vcount(g)), function(v) {
    around <- igraph::neighbors(g, v)
    if (length(around) < 2L) 0 else igraph::global_efficiency(igraph::induced_subgraph(g, around))
  }, 0))
}

# Reference graphs by hand: the edge lists of adjacency matrices.
sw_edge_list <- function(a) {
  at <- which(upper.tri(a) & a == 1L, arr.ind = TRUE)
  at[order(at[, 1L], at[, 2L]), , drop = FALSE]
}

test_that("omega takes the largest lattice clustering, the mean on request, and C when no lattice reaches it", {
  skip_if_not_installed("igraph")
  set.seed(21)
  a <- sw_gnm(30L, 75L)
  C <- sw_clustering(a)
  L <- igraph::mean_distance(igraph::graph_from_adjacency_matrix(a, mode = "undirected"))
  random <- lapply(1:3, function(k) sw_gnm(30L, 75L))
  ring <- sw_watts_strogatz(30L, 2L, 0)
  ring[1L, 3L] <- ring[3L, 1L] <- 0L # drop one edge of the ring (C of a 2-ring is 1/2)
  lattices <- list(ring, sw_watts_strogatz(30L, 2L, 0.1))
  c_random <- mean(vapply(random, sw_clustering, 0))
  l_random <- mean(vapply(random, function(g) {
    igraph::mean_distance(igraph::graph_from_adjacency_matrix(g, mode = "undirected"))
  }, 0))
  c_lattice <- vapply(lattices, sw_clustering, 0)
  refs <- list(random = lapply(random, sw_edge_list), lattice = lapply(lattices, sw_edge_list))
  cycle <- cbind(1:30, c(2:30, 1L))
  cases <- list(
    list(rule = "max", lattice = refs$lattice, used = max(c_lattice)),
    list(rule = "mean", lattice = refs$lattice, used = mean(c_lattice)),
    # Cycles as "lattices": no clustering at all.
    list(rule = "max", lattice = list(cycle, cycle), used = C, floored = TRUE),
    list(rule = "mean", lattice = list(cycle), used = C, floored = TRUE)
  )
  for (case in cases) {
    run <- function() {
      tl_small_world(a, references = list(random = refs$random, lattice = case$lattice), omega_rule = case$rule)
    }
    if (isTRUE(case$floored)) {
      expect_warning(x <- run(), "the network's clustering .*omega takes C_lattice = C.*pass more clustered lattice references")
    } else {
      expect_silent(x <- run())
    }
    expect_identical(x$lattice_floored, isTRUE(case$floored))
    expect_equal(x$lattice_C, case$used)
    expect_equal(x$omega, l_random / L - C / case$used)
    expect_equal(x$sigma, (C / c_random) / (L / l_random))
    expect_match(format(x), if (isTRUE(case$floored)) "the network's C: no lattice reference reached it" else
      "C_lattice = ", all = FALSE)
  }
  expect_gt(max(c_lattice), C)
  expect_lt(mean(c_lattice), max(c_lattice))
})

test_that("a floored latticization warns and names the lattice's effort", {
  set.seed(3)
  a <- sw_watts_strogatz(60L, 3L, 0.05)
  expect_warning(
    expect_warning(x <- tl_small_world(a, nrand = 2, lattice_swaps = 0.5, lattice_patience = 0),
                   "no lattice reference reached the network's clustering.*'lattice_swaps' stopped 2 of 2"),
    "2 of 2 lattice references stopped before they converged")
  expect_true(x$lattice_floored)
  expect_identical(x$lattice_C, x$network[["C"]])
  expect_lt(x$lattice_C_max, x$network[["C"]])
  expect_identical(x$omega, x$random$mean[["L"]] / x$network[["L"]] - 1)
})

test_that("the transitivity is three times the triangles over the connected triples, as igraph's global one", {
  skip_if_not_installed("igraph")
  set.seed(8)
  club <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), check.names = FALSE)) > 0
  graphs <- list(karate = club * 1L, gnm = sw_gnm(40L, 120L), ring = sw_watts_strogatz(30L, 3L, 0))
  for (name in names(graphs)) {
    a <- graphs[[name]]
    g <- igraph::graph_from_adjacency_matrix(a, mode = "undirected")
    x <- tl_small_world(a, nrand = 2, lattice = "ring", clustering = "transitivity", keep = TRUE)
    expect_equal(x$network[["C"]], igraph::transitivity(g, type = "global"), info = name)
    # The references are measured the same way.
    kept <- c(x$references$random, x$references$lattice)
    expect_equal(c(x$random$graphs$C, x$lattice$graphs$C), vapply(kept, function(e) {
      igraph::transitivity(igraph::graph_from_edgelist(e, directed = FALSE), type = "global")
    }, 0), info = name)
  }
  # A star has triples but no triangle; a matching has no triple at all.
  star <- matrix(0L, 5L, 5L)
  star[1L, -1L] <- star[-1L, 1L] <- 1L
  expect_identical(tl_small_world(star, nrand = 1, clustering = "transitivity")$network[["C"]], 0)
  matching <- matrix(0L, 4L, 4L)
  matching[cbind(c(1, 2, 3, 4), c(2, 1, 4, 3))] <- 1L
  expect_warning(m <- tl_small_world(matching, nrand = 1, lattice = "none", clustering = "transitivity"),
                 "only its largest is kept")
  expect_identical(m$network[["C"]], NA_real_)
})

test_that("the three functions treat a disconnected network alike: largest with a warning, refused, or whole", {
  set.seed(4)
  big <- sw_gnm(20L, 50L)
  a <- matrix(0L, 24L, 24L)
  a[5:24, 5:24] <- big
  a[1L, 2L] <- a[2L, 1L] <- 1L # a pair and two isolated nodes before the large component
  calls <- list(small_world = function(...) tl_small_world(a, nrand = 1, ...),
                rewire = function(...) tl_rewire(a, ...), latticize = function(...) tl_latticize(a, ...))
  for (name in names(calls)) {
    f <- calls[[name]]
    expect_warning(out <- f(), "^'network' has 4 components; only its largest is kept, 20 of its 24 nodes", info = name)
    expect_error(f(disconnected = "refuse"), "^'network' has 4 components, and disconnected = \"refuse\"", info = name)
    expect_error(f(disconnected = "whole"), "disconnected = \"whole\" needs connected = FALSE", info = name)
    expect_silent(whole <- f(disconnected = "whole", connected = FALSE))
    if (name == "small_world") {
      expect_identical(out$component$nodes, 5:24)
      expect_identical(whole$network[["n"]], 24)
      expect_identical(whole$network[["L"]], out$network[["L"]]) # L of the largest component either way
    } else {
      expect_identical(attr(out, "nodes"), 5:24)
      expect_identical(rowSums(out), rowSums(big))
      expect_identical(rowSums(whole), rowSums(a))
    }
  }
})

test_that("a G(n, m) reference that falls apart is counted, its L that of its largest component", {
  skip_if_not_installed("igraph")
  set.seed(9)
  tree <- matrix(0L, 40L, 40L)
  for (i in 2:40) tree[i, (i - 1L) %/% 2L + 1L] <- tree[(i - 1L) %/% 2L + 1L, i] <- 1L
  x <- tl_small_world(tree, nrand = 4, random = "gnm", lattice = "none", keep = TRUE)
  expect_identical(x$random$fell_apart, sum(x$random$graphs$components > 1L))
  expect_gt(x$random$fell_apart, 0L)
  expect_match(format(x), "fell apart, their L is that of their largest component", all = FALSE)
  for (k in seq_along(x$references$random)) {
    g <- igraph::graph_from_edgelist(x$references$random[[k]], directed = FALSE)
    g <- igraph::add_vertices(g, 40L - igraph::vcount(g))
    parts <- igraph::components(g)
    largest <- igraph::induced_subgraph(g, which(parts$membership == which.max(parts$csize)))
    expect_equal(x$random$graphs$L[[k]], igraph::mean_distance(largest))
    expect_identical(x$random$graphs$components[[k]], parts$no)
  }
})

test_that("kept references reproduce the reported values, and passing them back gives the same result", {
  skip_if_not_installed("igraph")
  set.seed(14)
  a <- sw_gnm(30L, 80L)
  for (lattice in c("latticize", "ring")) {
    x <- tl_small_world(a, nrand = 3, lattice = lattice, keep = TRUE, efficiency = TRUE, local_efficiency = TRUE)
    expect_named(x$references, c("random", "lattice"))
    expect_length(x$references$lattice, if (lattice == "ring") 1L else 3L)
    for (model in c("random", "lattice")) {
      for (k in seq_along(x$references[[model]])) {
        e <- x$references[[model]][[k]]
        expect_true(is.integer(e) && ncol(e) == 2L && nrow(e) == 80L)
        b <- matrix(0L, 30L, 30L)
        b[e] <- 1L
        b <- b + t(b)
        if (model == "random" || lattice == "latticize") expect_identical(rowSums(b), rowSums(a))
        g <- igraph::graph_from_adjacency_matrix(b, mode = "undirected")
        row <- x[[model]]$graphs[k, ]
        expect_equal(row$C, sw_clustering(b))
        expect_equal(row$L, igraph::mean_distance(g))
        expect_equal(row$E, igraph::global_efficiency(g))
        expect_equal(row$E_loc, sw_local_efficiency(g))
      }
    }
    y <- tl_small_world(a, references = x$references, efficiency = TRUE, local_efficiency = TRUE)
    for (part in c("sigma", "omega", "lattice_C", "lattice_C_max", "lattice_floored", "network", "normalised")) {
      expect_identical(y[[part]], x[[part]], info = part)
    }
    measured <- c("C", "L", "E", "E_loc", "components", "largest")
    expect_identical(y$random$graphs[measured], x$random$graphs[measured])
    expect_identical(y$lattice$graphs[measured], x$lattice$graphs[measured])
    expect_identical(y$settings$random, "given")
    expect_match(format(y), "^  lattice reference graphs given \\(", all = FALSE)
    expect_identical(y$settings$nrand, 3L)
  }
  expect_identical(x$normalised["random", "E_loc"], x$network[["E_loc"]] / x$random$mean[["E_loc"]])
  expect_null(tl_small_world(a, nrand = 1)$references)
})

test_that("?tessaline's walkthrough and tl_small_world() take C the same way", {
  club <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), check.names = FALSE)) > 0
  local <- tl_clustering(club)
  x <- tl_small_world(club, nrand = 1, lattice = "none")
  expect_equal(x$network[["C"]], mean(ifelse(is.na(local), 0, local)))
  y <- tl_small_world(club, nrand = 1, lattice = "none", defined_only = TRUE)
  expect_equal(y$network[["C"]], mean(local, na.rm = TRUE))
})
