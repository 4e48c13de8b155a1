# Sums in the library's order: left to right, one double at a time.
running_mean <- function(x) {
  total <- 0
  for (v in x) total <- total + v
  total / length(x)
}

# Node 1 joined to 2, 3, 4, which form the path 2 - 3 - 4.
fan_graph <- graph(4, c(1, 2), c(1, 3), c(1, 4), c(2, 3), c(3, 4))
fan_lengths <- link_lengths(4, c(1, 2, 1), c(1, 4, 1), c(2, 3, 2), c(3, 4, 3), c(1, 3, 4))

test_that("tl_local_efficiency gives the hand-worked values, 0 below two neighbours, with their mean", {
  hub <- 2 * (1 + 1 + 0.5) / 6
  named <- fan_graph
  dimnames(named) <- list(letters[1:4], letters[1:4])
  got <- tl_local_efficiency(named)
  expect_bits(as.vector(got), c(hub, 1, hub, 1))
  expect_identical(names(got), letters[1:4])
  expect_bits(attr(got, "mean"), running_mean(got))
  expect_bits(as.vector(tl_local_efficiency(path4)), c(0, 0, 0, 0))
  expect_bits(as.vector(tl_local_efficiency(with_isolated)), c(0, 0, 0, 0))
  expect_identical(tl_local_efficiency(matrix(0L, 0, 0)), structure(numeric(0), mean = NA_real_))
  looped <- fan_graph
  diag(looped) <- 1L
  expect_bits(tl_local_efficiency(looped), tl_local_efficiency(fan_graph))
  w <- tl_local_efficiency(fan_graph, fan_lengths)
  expect_equal(as.vector(w), c(2 * (1 / 2 + 1 / 3 + 1 / 5) / 6, 1 / 4, 2 * (1 + 1 + 1 / 2) / 6, 1 / 4),
               tolerance = 1e-15)
})

test_that("every input form, strengths and scaled lengths give the same bits, at any thread count", {
  adj <- gnp(60, 0.2, 11)
  set.seed(12)
  s <- matrix(runif(60 * 60, 0.1, 1), 60, 60)
  s <- (s + t(s)) * adj
  want <- tl_local_efficiency(adj, 1 / s * (adj == 1))
  expect_bits(tl_local_efficiency(s, "inverse"), want)
  for (threads in c(1, 2, 3, 8)) expect_bits(tl_local_efficiency(adj, 1 / s * (adj == 1), threads = threads), want)
  # Lengths long enough to need scaling below the search's cut-off.
  long <- tl_local_efficiency(adj, 2^40 / s * (adj == 1))
  expect_bits(as.vector(long), as.vector(want) * 2^-40)
  expect_bits(attr(long, "mean"), attr(want, "mean") * 2^-40)
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  expect_bits(tl_local_efficiency(Matrix::Matrix(adj, sparse = TRUE)), tl_local_efficiency(adj))
  g <- igraph::graph_from_adjacency_matrix(s, mode = "undirected", weighted = TRUE)
  expect_bits(tl_local_efficiency(g, "inverse"), want)
  expect_bits(tl_clustering(g, weights = "weight"), tl_clustering(adj, weights = s))
})

test_that("tl_clustering with strengths is Onnela's, NA below two neighbours", {
  # A triangle of strengths 2, 2, 1 and a pendant node on node 1.
  adj <- graph(4, c(1, 2), c(2, 3), c(1, 3), c(1, 4))
  s <- link_lengths(4, c(1, 2, 2), c(2, 3, 2), c(1, 3, 1), c(1, 4, 1))
  term <- (1 * 1 * 0.5)^(1 / 3)
  got <- tl_clustering(adj, weights = s)
  expect_equal(got, c(2 * term / 6, term, term, NA), tolerance = 1e-15)
  expect_bits(tl_clustering(adj, weights = s * 3), got)
  expect_bits(tl_clustering(adj, weights = (adj == 1) * 1), tl_clustering(adj))
})

test_that("the neighbourhood measures refuse what they do not define, naming the argument", {
  expect_error(tl_local_efficiency(fan), "'adj' must be undirected .* edge \\[3, 1\\] without \\[1, 3\\]")
  skewed <- fan_lengths
  skewed[2, 3] <- 5
  expect_error(tl_local_efficiency(fan_graph, skewed), "lengths must be the same both ways .*\\[2, 3\\] is 5")
  expect_error(tl_local_efficiency(fan_graph, threads = 0), "'threads'")
  expect_error(tl_clustering(fan_graph, weights = -fan_lengths), "finite strengths of 0 or more .* weights\\[2, 1\\]")
  expect_error(tl_clustering(fan_graph, weights = skewed), "'weights' must be the same both ways")
  expect_error(tl_clustering(fan_graph, weights = matrix(1, 3, 3)), "dimensions of 'adj'")
  expect_error(tl_clustering(fan_graph, weights = "weight"), "only when 'adj' is an igraph graph")
  expect_error(tl_clustering(fan_graph, loops = TRUE, weights = fan_lengths), "'loops' must be FALSE")
  # The routines themselves, called by name with what the R layer never passes.
  routine <- function(name) getNativeSymbolInfo(name, "tessaline")
  # Any values give numbers and no crash; a directed graph, its first fault.
  arcs <- which(fan_graph == 1, arr.ind = TRUE) - 1L
  on_arcs <- function(measure, values, threads) {
    .Call(routine("sparse_weighted"), measure, nrow(fan_graph), arcs[, 1L], arcs[, 2L],
          rep(values, nrow(arcs)), FALSE, threads, FALSE)
  }
  expect_length(on_arcs("clustering", Inf, 2L), nrow(fan_graph))
  expect_identical(on_arcs("clustering", NaN, 2L)[[1L]], 2L)
  expect_length(on_arcs("local_efficiency", -Inf, 8L)[[1L]], nrow(fan_graph))
  directed <- which(fan == 1, arr.ind = TRUE) - 1L
  expect_identical(.Call(routine("sparse_weighted"), "clustering", nrow(fan), directed[, 1L], directed[, 2L],
                         rep(1, nrow(directed)), FALSE, 1L, FALSE), c(1L, 1L, 2L))
})

# Against NetworkX: its local_efficiency (hop counts), its clustering with
# weights (Onnela's), and the local efficiency over lengths written from the
# paper over its Dijkstra, on 200 random graphs and the three it ships.
python3 <- "/usr/bin/python3"
has_networkx <- function() {
  file.exists(python3) &&
    system2(python3, c("-c", shQuote("import networkx, numpy")), stdout = FALSE, stderr = FALSE) == 0L
}

# Graphs as lines "id n a b length strength ..." of 0-based edges.
edge_line <- function(id, n, edges) {
  paste(c(id, n, t(edges)), collapse = " ")
}
read_edge_line <- function(line) {
  f <- strsplit(line, " ", fixed = TRUE)[[1L]]
  n <- as.integer(f[[2L]])
  e <- matrix(as.double(f[-(1:2)]), ncol = 4L, byrow = TRUE)
  adj <- matrix(0L, n, n)
  lengths <- strengths <- matrix(0, n, n)
  at <- rbind(e[, 1:2, drop = FALSE], e[, 2:1, drop = FALSE]) + 1
  adj[at] <- 1L
  lengths[at] <- rep(e[, 3L], 2L)
  strengths[at] <- rep(e[, 4L], 2L)
  list(id = f[[1L]], adj = adj, lengths = lengths, strengths = strengths)
}

test_that("the local efficiency and the weighted clustering agree with NetworkX within 1e-12", {
  skip_if_not(has_networkx(), "/usr/bin/python3 with networkx and numpy is not installed")
  folder <- tempfile("networkx")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE), add = TRUE)
  set.seed(20260501)
  lines <- character(200)
  for (k in seq_along(lines)) {
    n <- sample(c(1:5, 8, 12, 20, 30, 40), 1L)
    # Dense neighbourhoods only on the smaller graphs, where Python is quick.
    p <- sample(c(0, 0.05, 0.1, 0.2, 0.35, 0.5, if (n <= 20) c(0.8, 1)), 1L)
    pairs <- which(upper.tri(matrix(0, n, n)), arr.ind = TRUE)
    # Up to a quarter of the nodes left isolated.
    isolated <- sample(n, sample(0:(n %/% 4), 1L))
    keep <- runif(nrow(pairs)) < p & !(pairs[, 1L] %in% isolated) & !(pairs[, 2L] %in% isolated)
    pairs <- pairs[keep, , drop = FALSE]
    m <- nrow(pairs)
    edges <- cbind(pairs - 1, round(runif(m, 0.1, 3), 3), runif(m))
    lines[[k]] <- edge_line(sprintf("g%03d", k), n, edges)
  }
  writeLines(lines, file.path(folder, "graphs.txt"))
  script <- test_path("networkx_neighbourhoods.py")
  status <- system2(python3, c(shQuote(script), shQuote(folder)))
  expect_identical(status, 0L)
  graphs <- lapply(c(lines, readLines(file.path(folder, "named.txt"))), read_edge_line)
  expect_length(graphs, 203L)
  expect_setequal(vapply(graphs[201:203], `[[`, "", "id"), c("karate", "lesmis", "florentine"))
  nx <- strsplit(readLines(file.path(folder, "networkx.txt")), " ", fixed = TRUE)
  by_graph <- split(nx, vapply(nx, `[[`, "", 1L))
  # The largest difference of each measure over every graph, and the graph
  # it came from; expectations are few, as each costs more than a graph.
  worst <- list()
  note <- function(measure, id, got, want) {
    stopifnot(length(got) == length(want))
    d <- max(c(0, abs(got - want)))
    if (is.na(d) || is.null(worst[[measure]]) || d > worst[[measure]]$d) worst[[measure]] <<- list(d = d, id = id)
  }
  below_two <- logical(0)
  for (g in graphs) {
    rows <- by_graph[[g$id]]
    mean_row <- rows[[length(rows)]]
    values <- matrix(as.double(unlist(lapply(rows[-length(rows)], `[`, 3:5))), ncol = 3L, byrow = TRUE)
    degree <- rowSums(g$adj)
    binary <- tl_local_efficiency(g$adj)
    weighted <- tl_local_efficiency(g$adj, g$lengths)
    clustering <- tl_clustering(g$adj, weights = g$strengths)
    note("binary", g$id, as.vector(binary), values[, 1L])
    note("binary mean", g$id, attr(binary, "mean"), as.double(mean_row[[3L]]))
    note("weighted", g$id, as.vector(weighted), values[, 2L])
    note("weighted mean", g$id, attr(weighted, "mean"), as.double(mean_row[[4L]]))
    note("clustering", g$id, clustering[degree >= 2], values[degree >= 2, 3L])
    below_two <- c(below_two, is.na(clustering[degree < 2]) & values[degree < 2, 3L] == 0)
  }
  for (measure in names(worst)) {
    expect_true(worst[[measure]]$d <= 1e-12,
                info = sprintf("%s: %g on %s", measure, worst[[measure]]$d, worst[[measure]]$id))
  }
  expect_length(worst, 5L)
  # NA here, 0 in NetworkX; the random graphs have many such nodes.
  expect_true(all(below_two))
  expect_gt(length(below_two), 100L)
})
