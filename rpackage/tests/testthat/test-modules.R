# Modularity, Louvain, the participation coefficient and the within-module
# z-score against igraph, NetworkX and the Brain Connectivity Toolbox's
# definitions written out below, on the karate club (with its interaction
# counts as weights), Les Miserables (weighted, from NetworkX), thresholded
# simulated correlation networks (weights with ties, isolated nodes) and
# small graphs where the conventions show.

# The toolbox's participation_coef and module_degree_zscore, line by line.
bct_participation <- function(W, Ci) {
  n <- nrow(W)
  Ko <- rowSums(W)
  Gc <- (W != 0) * matrix(Ci, n, n, byrow = TRUE)
  Kc2 <- numeric(n)
  for (i in seq_len(max(Ci))) Kc2 <- Kc2 + rowSums(W * (Gc == i))^2
  P <- 1 - Kc2 / Ko^2
  P[Ko == 0] <- 0
  P
}
bct_module_z <- function(W, Ci) {
  Z <- numeric(nrow(W))
  for (i in seq_len(max(Ci))) {
    Koi <- rowSums(W[Ci == i, Ci == i, drop = FALSE])
    Z[Ci == i] <- (Koi - mean(Koi)) / stats::sd(Koi)
  }
  Z[is.na(Z)] <- 0   # MATLAB's NaN of a zero sd (or of one node) is set to 0
  Z
}

igraph_of <- function(w) igraph::graph_from_adjacency_matrix(w, mode = "undirected", weighted = TRUE, diag = FALSE)

test_that("modularity equals igraph's, with resolutions and weights, to 1e-12", {
  skip_if_not_installed("igraph")
  counts <- karate_counts()
  nets <- list(karate = list(adj = counts > 0, weights = counts),
               r10 = correlation_network(60, 0.1, 1), r25 = correlation_network(80, 0.25, 2))
  for (name in names(nets)) {
    net <- nets[[name]]
    g <- igraph_of(net$weights)
    for (seed in 1:2) {
      set.seed(seed)
      membership <- sample(seq_len(seed + 2), nrow(net$adj), replace = TRUE)
      for (gamma in c(1, 0.5, 1.7)) {
        expect_equal(tl_modularity(net$adj, membership, resolution = gamma),
                     igraph::modularity(g, membership, weights = rep(1, igraph::ecount(g)), resolution = gamma),
                     tolerance = 1e-12, label = paste(name, gamma))
        expect_equal(tl_modularity(net$adj, membership, resolution = gamma, weights = net$weights),
                     igraph::modularity(g, membership, weights = igraph::E(g)$weight, resolution = gamma),
                     tolerance = 1e-12, label = paste(name, gamma, "weighted"))
      }
    }
  }
})

test_that("every form of a network reads the same edges and weights", {
  skip_if_not_installed("igraph")
  skip_if_not_installed("Matrix")
  net <- correlation_network(40, 0.2, 3)
  g <- igraph_of(net$weights)
  sparse <- Matrix::Matrix(net$adj * 1, sparse = TRUE)
  membership <- rep(1:3, length.out = 40)
  q <- tl_modularity(net$adj, membership, weights = net$weights)
  expect_bits(tl_modularity(g, membership, weights = "weight"), q)
  expect_bits(tl_modularity(sparse, membership, weights = net$weights), q)
  p <- tl_louvain(net$adj, seed = 4, weights = net$weights)
  expect_identical(tl_louvain(g, seed = 4, weights = "weight")$membership, unname(p$membership))
  expect_identical(tl_louvain(sparse, seed = 4, weights = net$weights), p)
  ends <- which(upper.tri(net$adj) & net$adj, arr.ind = TRUE)
  expect_identical(tl_louvain(ends, seed = 4)$membership, tl_louvain(net$adj, seed = 4)$membership)
})

test_that("participation and within-module z follow the toolbox's definitions", {
  counts <- karate_counts()
  nets <- list(karate = list(adj = counts > 0, weights = counts), r = correlation_network(70, 0.15, 5))
  for (name in names(nets)) {
    net <- nets[[name]]
    membership <- tl_louvain(net$adj, seed = 1)$membership
    # Also a module of one node and one whose members have equal degrees.
    alone <- replace(membership, 1L, max(membership) + 1L)
    for (m in list(membership, alone)) {
      for (w in list(net$adj * 1, net$weights)) {
        weights <- if (identical(w, net$adj * 1)) NULL else w
        expect_equal(unname(tl_participation(net$adj, m, weights = weights)), unname(bct_participation(w, m)),
                     tolerance = 1e-12, label = paste(name, "P"))
        expect_equal(unname(tl_module_z(net$adj, m, weights = weights)), unname(bct_module_z(w, m)),
                     tolerance = 1e-12, label = paste(name, "z"))
      }
    }
  }
  # Node 4 has no edges (P = 0); the triangle's within degrees are equal (z = 0).
  tri <- graph(4, c(1, 2), c(2, 3), c(1, 3))
  expect_identical(tl_participation(tri, c(1, 1, 2, 3)), c(0.5, 0.5, 0, 0))
  expect_identical(tl_module_z(tri, c(1, 1, 1, 2)), c(0, 0, 0, 0))
  expect_identical(names(tl_participation(karate_counts() > 0, rep(1:2, 17))), colnames(karate_counts()))
})

test_that("Louvain's partition is the seed's on any plan, numbered by first appearance", {
  club <- karate_counts() > 0
  p <- tl_louvain(club, seed = 11)
  expect_s3_class(p, "tl_louvain")
  expect_identical(names(p$membership), colnames(club))
  expect_identical(p$membership[[1L]], 1L)
  expect_true(all(diff(cummax(p$membership)) %in% 0:1) && all(p$membership <= cummax(p$membership)))
  expect_bits(p$Q, tl_modularity(club, p$membership))
  expect_identical(p$modules, max(p$membership))
  old <- options(tessaline.threads = 4L)
  expect_identical(tl_louvain(club, seed = 11), p)
  options(old)
  # seed = NULL draws the key from R's generator.
  set.seed(5)
  a <- tl_louvain(club)
  set.seed(5)
  expect_identical(tl_louvain(club), a)
  skip_on_cran()
  old_plan <- future::plan(future::multisession, workers = 2L)
  on.exit(future::plan(old_plan), add = TRUE)
  expect_identical(future::value(future::future(tessaline::tl_louvain(club, seed = 11), seed = NULL)), p)
  expect_identical(as.data.frame(p)$module, unname(p$membership))
})

test_that("Louvain's Q on karate is no lower than igraph's mean over 20 seeds, less 0.005", {
  skip_if_not_installed("igraph")
  club <- karate_counts() > 0
  g <- igraph::graph_from_adjacency_matrix(club * 1, mode = "undirected")
  set.seed(1)
  peer <- mean(vapply(1:20, function(s) igraph::modularity(igraph::cluster_louvain(g)), 0))
  ours <- mean(vapply(1:20, function(s) tl_louvain(club, seed = s)$Q, 0))
  expect_gte(ours, peer - 0.005)
})

test_that("the worked examples of tests/cases/modules.tsv, to the bit", {
  for (case in read_cases("modules")) {
    n <- as.integer(case$n)
    w <- case_matrix(case$weights, n)
    adj <- w != 0
    weights <- if (case$weighted == "1") w
    module <- case_numbers(case$module)
    gamma <- case_numbers(case$resolution)
    nan_for_na <- function(x) replace(x, is.na(x), NaN)
    expect_case_bits(nan_for_na(tl_modularity(adj, module, gamma, weights = weights)),
                     case_numbers(case$modularity), case)
    expect_case_bits(tl_participation(adj, module, weights = weights), case_numbers(case$participation), case)
    expect_case_bits(tl_module_z(adj, module, weights = weights), case_numbers(case$module_z), case)
    if (any(adj[upper.tri(adj)])) expect_case_bits(nan_for_na(rich_club_phi(adj)), case_numbers(case$rich_club), case)
    if (case$louvain != "any") {
      for (seed in c(0, 1, 99, -1)) {
        expect_identical(tl_louvain(adj, gamma, seed = seed, weights = weights)$membership,
                         as.integer(case_numbers(case$louvain)) + 1L, info = case$name)
      }
    }
  }
})

test_that("edge cases: no nodes, resolutions, zero weights", {
  two_triangles <- graph(7, c(1, 2), c(1, 3), c(2, 3), c(3, 4), c(4, 5), c(4, 6), c(5, 6))
  expect_identical(unname(tl_louvain(two_triangles, resolution = 0, seed = 1)$membership), c(rep(1L, 6), 2L))
  expect_identical(unname(tl_louvain(two_triangles, resolution = 50, seed = 1)$membership), 1:7)
  expect_identical(tl_louvain(matrix(0L, 3, 3), seed = 1)$Q, NA_real_)
  none <- matrix(0L, 0, 0)
  expect_identical(tl_modularity(none, integer(0)), NA_real_)
  expect_identical(tl_louvain(none)$membership, integer(0))
  expect_identical(tl_participation(none, integer(0)), numeric(0))
  # An edge of weight 0 adds nothing: the same Q as without the edge.
  w <- two_triangles * 2
  w[3, 4] <- w[4, 3] <- 0
  expect_identical(tl_modularity(two_triangles, c("a", "a", "a", "b", "b", "b", "c"), weights = w),
                   tl_modularity(w > 0, c(1, 1, 1, 2, 2, 2, 3), weights = w))
})

test_that("bad arguments are refused by name", {
  club <- karate_counts() > 0
  one_way <- graph(3, c(1, 2), c(2, 3), directed = TRUE)
  w <- karate_counts()
  w[1, 2] <- 7
  bad <- list(
    list(quote(tl_modularity(one_way, 1:3)), "'network' must be undirected.*\\[1, 2\\] without \\[2, 1\\]"),
    list(quote(tl_modularity(club, 1:3)), "'membership' must be a vector of one module per node \\(34\\)"),
    list(quote(tl_modularity(club, c(NA, rep(1, 33)))), "membership\\[1\\] is NA"),
    list(quote(tl_modularity(club, rep(1, 34), resolution = -1)), "'resolution' must be"),
    list(quote(tl_modularity(club, rep(1, 34), resolution = NA)), "'resolution' must be"),
    list(quote(tl_louvain(club, seed = 1.5)), "'seed' must be NULL or a single whole number"),
    list(quote(tl_louvain(club, weights = w)), "'weights' must be the same both ways.*\\[1, 2\\] is 7"),
    list(quote(tl_louvain(club, weights = matrix(1, 3, 3))), "'weights' must have the dimensions"),
    list(quote(tl_module_z(club, rep(1, 34), weights = -(club * 1))), "finite strengths of 0 or more"),
    list(quote(tl_participation(club, list(1))), "'membership' must be a vector"))
  for (case in bad) expect_error(eval(case[[1L]]), case[[2L]], info = deparse(case[[1L]]))
})

# Against NetworkX: its modularity (with and without weights) of the
# partitions found here, and its rich_club_coefficient(normalized = False).
python3 <- "/usr/bin/python3"
has_networkx <- function() {
  file.exists(python3) && system2(python3, c("-c", shQuote("import networkx")), stdout = FALSE, stderr = FALSE) == 0L
}
networkx_modules <- function(mode, folder) {
  status <- system2(python3, c(shQuote(test_path("networkx_modules.py")), mode, shQuote(folder)))
  stopifnot(status == 0L)
}
read_weighted <- function(line) {
  f <- strsplit(line, " ", fixed = TRUE)[[1L]]
  n <- as.integer(f[[2L]])
  e <- matrix(as.double(f[-(1:2)]), ncol = 3L, byrow = TRUE)
  w <- matrix(0, n, n)
  w[rbind(e[, 1:2], e[, 2:1]) + 1] <- rep(e[, 3L], 2L)
  list(id = f[[1L]], adj = w > 0, weights = w)
}

test_that("modularity and the rich club equal NetworkX's", {
  skip_if_not(has_networkx(), "/usr/bin/python3 with networkx is not installed")
  folder <- tempfile("networkx")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE), add = TRUE)
  networkx_modules("export", folder)
  nets <- lapply(readLines(file.path(folder, "named.txt")), read_weighted)
  nets <- c(nets, lapply(1:6, function(s) c(list(id = paste0("r", s)), correlation_network(30 + 10 * s, 0.05 * s, s))))
  cases <- list()
  for (net in nets) {
    for (gamma in c(1, 0.6)) {
      membership <- tl_louvain(net$adj, resolution = gamma, seed = 1, weights = net$weights)$membership
      cases[[length(cases) + 1L]] <- list(id = sprintf("%s_%g", net$id, gamma), net = net, gamma = gamma,
                                          membership = membership)
    }
  }
  lines <- vapply(cases, function(cs) {
    w <- cs$net$weights
    e <- which(upper.tri(w) & w > 0, arr.ind = TRUE)
    paste(c(cs$id, nrow(w), cs$gamma, cs$membership, t(cbind(e - 1, sprintf("%.17g", w[e])))), collapse = " ")
  }, "")
  writeLines(lines, file.path(folder, "graphs.txt"))
  networkx_modules("measure", folder)
  nx <- strsplit(readLines(file.path(folder, "networkx.txt")), " ", fixed = TRUE)
  expect_length(nx, 2L * length(cases))
  for (k in seq_along(cases)) {
    cs <- cases[[k]]
    q <- as.double(nx[[2L * k - 1L]][3:4])
    expect_equal(tl_modularity(cs$net$adj, cs$membership, cs$gamma), q[[1L]], tolerance = 1e-12, label = cs$id)
    expect_equal(tl_modularity(cs$net$adj, cs$membership, cs$gamma, weights = cs$net$weights), q[[2L]],
                 tolerance = 1e-12, label = paste(cs$id, "weighted"))
    # NetworkX stops where fewer than two nodes remain; those rows are NA here.
    phi <- as.double(nx[[2L * k]][-(1:2)])
    ours <- rich_club_phi(cs$net$adj)
    expect_identical(ours[seq_along(phi)], phi, label = paste(cs$id, "rich club"))
    expect_true(all(is.na(ours[-seq_along(phi)])))
  }
})
