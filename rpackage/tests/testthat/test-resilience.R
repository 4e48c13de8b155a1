# tl_resilience against a plain loop over igraph: delete the nodes of each
# order one at a time, then components() and global_efficiency() of what
# remains.

igraph_curves <- function(adj, order, normalise) {
  g <- igraph::graph_from_adjacency_matrix(adj, mode = "undirected")
  n <- nrow(adj)
  t(vapply(0:n, function(s) {
    h <- igraph::delete_vertices(g, order[seq_len(s)])
    m <- igraph::vcount(h)
    largest <- if (m == 0) 0 else max(igraph::components(h)$csize)
    e <- if (m < 2) NA_real_ else igraph::global_efficiency(h)
    if (normalise == "original") e <- if (m < 2) (if (n < 2) NA_real_ else 0) else e * m * (m - 1) / (n * (n - 1))
    c(largest, e)
  }, numeric(2)))
}

test_that("component sizes and efficiencies match igraph on 50 random graphs", {
  for (k in 1:50) {
    n <- 6L + k %% 25L
    adj <- gnp(n, c(0.05, 0.15, 0.3, 0.6)[[k %% 4L + 1L]], seed = k)
    normalise <- if (k %% 2L == 0L) "original" else "remaining"
    r <- tl_resilience(adj, nrep = 2, normalise = normalise, seed = k)
    d <- as.data.frame(r)
    for (attack in names(r$orders)) {
      for (rep in seq_len(ncol(r$orders[[attack]]))) {
        rows <- d[d$order == attack & d$repetition == rep, ]
        want <- igraph_curves(adj, r$orders[[attack]][, rep], normalise)
        expect_identical(rows$largest, as.integer(want[, 1L]))
        expect_identical(is.na(rows$efficiency), is.na(want[, 2L]))
        expect_lte(max(abs(rows$efficiency - want[, 2L]), na.rm = TRUE), 1e-12)
      }
    }
  }
})

test_that("each step's efficiency is the bits of tl_efficiency of the graph that remains", {
  adj <- gnp(40L, 0.1, seed = 3)
  for (normalise in c("original", "remaining")) {
    r <- tl_resilience(adj, attack = "recomputed", normalise = normalise, threads = 2)
    order <- r$orders$recomputed[, 1L]
    for (s in c(0L, 5L, 17L, 30L)) {
      gone <- order[seq_len(s)]
      rest <- adj
      rest[gone, ] <- rest[, gone] <- 0L
      if (normalise == "remaining") rest <- adj[-gone, -gone, drop = FALSE]
      if (s == 0L) rest <- adj
      expect_bits(r$steps$efficiency[s + 1L], tl_efficiency(rest)$efficiency)
    }
  }
})

# The order of an attack that recomputes degrees, by a loop over what
# remains: the lowest node of the highest degree goes at each step.
recomputed_degree_loop <- function(adj) {
  alive <- rep(TRUE, nrow(adj))
  order <- integer(0)
  for (s in seq_len(nrow(adj))) {
    now <- ifelse(alive, rowSums(adj[, alive, drop = FALSE]), -1)
    pick <- which(now == max(now))[[1L]]
    order <- c(order, pick)
    alive[pick] <- FALSE
  }
  order
}

test_that("the orders: degree ties by the lower node, recomputed degrees, random from R's generator", {
  adj <- gnp(25L, 0.2, seed = 9)
  dimnames(adj) <- list(sprintf("v%02d", 1:25), sprintf("v%02d", 1:25))
  r <- tl_resilience(adj, nrep = 3, seed = 42)
  degree <- rowSums(adj)
  expect_identical(r$orders$degree[, 1L], rownames(adj)[order(-degree, seq_len(25))])
  expect_identical(r$orders$recomputed[, 1L], rownames(adj)[recomputed_degree_loop(adj)])
  set.seed(42)
  expect_identical(r$orders$random, matrix(rownames(adj)[replicate(3, sample.int(25))], 25, 3))
  expect_identical(tl_resilience(adj, nrep = 3, seed = 42), r)
})

test_that("as.data.frame is tidy, print and plot run", {
  r <- tl_resilience(star5, nrep = 2, seed = 1)
  d <- as.data.frame(r)
  expect_named(d, c("order", "repetition", "step", "fraction", "largest", "efficiency"))
  expect_identical(nrow(d), 4L * 6L)
  star <- d[d$order == "degree", ]
  expect_identical(star$largest, c(5L, 1L, 1L, 1L, 1L, 0L))
  expect_identical(star$fraction, (0:5) / 5)
  expect_identical(star$efficiency[2:6], rep(0, 5))
  expect_output(print(r), "Node removal from a network of 5 nodes")
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  expect_identical(plot(r), r)
  expect_identical(plot(tl_resilience(star5, attack = "degree", efficiency = FALSE)),
                   tl_resilience(star5, attack = "degree", efficiency = FALSE))
})

test_that("tl_resilience refuses bad input, naming the argument", {
  cases <- list(
    list(fan, "'network' must be undirected"),
    list(star5, attack = "closeness", "'attack' must name one or more of"),
    list(star5, nrep = 0, "'nrep' must be a single whole number from 1"),
    list(star5, efficiency = NA, "'efficiency' must be TRUE or FALSE"),
    list(star5, normalise = "all", "'normalise' must be \"original\" or \"remaining\""),
    list(star5, threads = 0, "'threads' must be"),
    list(star5, remove = "arcs", "'remove' must be \"nodes\" or \"edges\""),
    list(matrix(0L, 0, 0), "'network' must have at least one node")
  )
  for (case in cases) {
    message <- case[[length(case)]]
    expect_error(do.call(tl_resilience, case[-length(case)]), message)
  }
  # The internal routines refuse what the R layer would never pass: they
  # take a graph's handle, of an undirected graph, which the graph of one
  # call (whose handle of row bits has not looked at its symmetry) must be
  # too.
  handle <- function(adj) tessaline:::graph_pointer(tl_graph(adj))
  star <- handle(star5)
  expect_error(.Call(tessaline:::C_resilience, star, c(1L, 1L, 2L, 3L, 4L), TRUE, FALSE, 1L), "permutation")
  expect_error(.Call(tessaline:::C_resilience, handle(fan), 1:4, TRUE, FALSE, 1L), "undirected")
  expect_error(.Call(tessaline:::C_edge_resilience, star, matrix(c(1L, 1L, 2L, 3L), 4, 1), TRUE, 1L),
               "permutation of the edges")
  expect_error(.Call(tessaline:::C_edge_resilience, star, 1:4, TRUE, 1L), "permutation of the edges")
  expect_error(.Call(tessaline:::C_edge_orders, handle(fan)), "undirected")
  one_call <- tessaline:::graph_of(fan, NULL, NULL, NULL, NULL, edges = FALSE)$pointer
  for (routine in list(tessaline:::C_degree_orders, tessaline:::C_edge_orders, tessaline:::C_resilience_edges)) {
    expect_error(.Call(routine, one_call), "undirected")
    expect_error(.Call(routine, star5), "'graph' must be the native graph of a tl_graph")
  }
  # The thread bound is the one every routine reads.
  expect_error(.Call(tessaline:::C_resilience, star, 1:5, TRUE, FALSE, 1025L),
               "'threads' must be a single integer from 1 to 1024")
  expect_error(.Call(tessaline:::C_edge_resilience, star, matrix(1:4, 4, 1), TRUE, 0L), "'threads'")
  expect_error(.Call(tessaline:::C_threshold, matrix(NaN, 2, 2), FALSE, FALSE, 1, NULL), "not finite")
  expect_error(.Call(tessaline:::C_threshold, diag(2), FALSE, FALSE, 2, NULL), "out of range")
})

# The same for edges: rebuild the graph from the edges that remain.
igraph_edge_curves <- function(n, ends, order) {
  m <- nrow(ends)
  t(vapply(0:m, function(s) {
    keep <- ends[setdiff(seq_len(m), order[seq_len(s)]), , drop = FALSE]
    h <- igraph::make_graph(as.vector(t(keep)), n = n, directed = FALSE)
    c(max(igraph::components(h)$csize), if (n < 2) NA_real_ else igraph::global_efficiency(h))
  }, numeric(2)))
}

test_that("edge removal: component sizes and efficiencies match igraph on 30 random graphs", {
  for (k in 1:30) {
    n <- 2L + k %% 17L
    adj <- gnp(n, c(0.1, 0.25, 0.5)[[k %% 3L + 1L]], seed = 100 + k)
    r <- tl_resilience(adj, nrep = 2, remove = "edges", seed = k, threads = 1 + k %% 2)
    ends <- which(upper.tri(adj) & adj == 1L, arr.ind = TRUE)
    ends <- ends[order(ends[, 1L], ends[, 2L]), , drop = FALSE]
    expect_identical(unname(r$edges), unname(ends))
    d <- as.data.frame(r)
    for (attack in names(r$orders)) {
      for (rep in seq_len(ncol(r$orders[[attack]]))) {
        rows <- d[d$order == attack & d$repetition == rep, ]
        want <- igraph_edge_curves(n, r$edges, r$orders[[attack]][, rep])
        expect_identical(rows$largest, as.integer(want[, 1L]))
        expect_lte(max(abs(rows$efficiency - want[, 2L])), 1e-12)
      }
    }
  }
})

test_that("edge orders: end-degree products with ties by the lower edge, recomputed, random from R", {
  adj <- gnp(20L, 0.25, seed = 4)
  dimnames(adj) <- list(sprintf("v%02d", 1:20), sprintf("v%02d", 1:20))
  r <- tl_resilience(adj, nrep = 3, seed = 7, remove = "edges")
  ends <- match(r$edges, rownames(adj))
  dim(ends) <- dim(r$edges)
  m <- nrow(ends)
  expect_identical(m, as.integer(sum(adj) / 2))
  expect_true(all(ends[, 1L] < ends[, 2L]) && !is.unsorted(ends[, 1L] * 100 + ends[, 2L]))
  degree <- rowSums(adj)
  expect_identical(r$orders$degree[, 1L], order(-degree[ends[, 1L]] * degree[ends[, 2L]], seq_len(m)))
  alive <- rep(TRUE, m)
  now <- degree
  recomputed <- integer(0)
  for (s in seq_len(m)) {
    product <- ifelse(alive, now[ends[, 1L]] * now[ends[, 2L]], -1)
    pick <- which(product == max(product))[[1L]]
    recomputed <- c(recomputed, pick)
    alive[pick] <- FALSE
    now[ends[pick, ]] <- now[ends[pick, ]] - 1
  }
  expect_identical(r$orders$recomputed[, 1L], recomputed)
  set.seed(7)
  expect_identical(r$orders$random, matrix(replicate(3, sample.int(m)), m, 3))
  # Every node remains: the two normalisers agree, and the last step leaves
  # n isolated nodes.
  expect_identical(tl_resilience(adj, nrep = 3, seed = 7, remove = "edges", normalise = "remaining")$steps,
                   r$steps)
  expect_identical(unique(r$steps$largest[r$steps$step == m]), 1L)
  expect_output(print(r), "Edge removal from a network of 20 nodes and [0-9]+ edges")
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  expect_identical(plot(r), r)
  # No edges: one step, the lone nodes.
  empty <- tl_resilience(matrix(0L, 3, 3), remove = "edges", nrep = 2)
  expect_identical(empty$steps$largest, rep(1L, 4))
  expect_identical(empty$steps$efficiency, rep(0, 4))
})

# The attacks by betweenness against the same orders formed with igraph:
# its betweenness of the whole graph, and recomputed on what remains after
# each removal, the highest first and the lower node among values within a
# relative 1e-12 of it. A ring and a thresholded network with hubs, at 1
# and 4 threads.
test_that("tl_resilience attacks by betweenness as an igraph loop orders them", {
  skip_if_not_installed("igraph")
  pick <- function(b, alive) {
    top <- max(b[alive])
    which(alive & b >= top - 1e-12 * top)[[1L]]
  }
  igraph_orders <- function(adj) {
    n <- nrow(adj)
    g <- igraph::graph_from_adjacency_matrix(adj, mode = "undirected")
    whole <- igraph::betweenness(g)
    once <- integer(0)
    again <- integer(0)
    alive_once <- alive_again <- rep(TRUE, n)
    for (step in seq_len(n)) {
      k <- pick(whole, alive_once)
      alive_once[k] <- FALSE
      once <- c(once, k)
      kept <- adj
      kept[!alive_again, ] <- 0L
      kept[, !alive_again] <- 0L
      b <- igraph::betweenness(igraph::graph_from_adjacency_matrix(kept, mode = "undirected"))
      k <- pick(b, alive_again)
      alive_again[k] <- FALSE
      again <- c(again, k)
    }
    list(betweenness = once, recomputed_betweenness = again)
  }
  ring <- matrix(0L, 8, 8)
  ring[cbind(1:8, c(2:8, 1))] <- 1L
  ring <- ring + t(ring)
  set.seed(11)
  r <- stats::cor(matrix(stats::rnorm(40 * 30), 40, 30))
  hubs <- unname(tl_threshold(r, density = 0.12, backbone = TRUE))
  attr(hubs, "strengths") <- attr(hubs, "edges") <- attr(hubs, "density") <- NULL
  for (adj in list(ring, hubs)) {
    want <- igraph_orders(adj)
    for (threads in c(1L, 4L)) {
      res <- tl_resilience(adj, attack = c("betweenness", "recomputed_betweenness"), threads = threads)
      expect_identical(as.vector(res$orders$betweenness), want$betweenness)
      expect_identical(as.vector(res$orders$recomputed_betweenness), want$recomputed_betweenness)
    }
  }
  # The ring ties all round: 1 goes, then the middle of the path left, the
  # middles of the two paths of three, and the rest lie between none.
  expect_identical(as.vector(tl_resilience(ring, attack = "recomputed_betweenness")$orders[[1L]]),
                   c(1L, 5L, 3L, 7L, 2L, 4L, 6L, 8L))
  expect_error(tl_resilience(ring, attack = "betweenness", remove = "edges"),
               "attack = \"betweenness\" removes nodes")
})

# Every form of one network is the same network here (a tl_graph's lengths
# are not read): the results are identical() to those of its dense 0/1
# matrix, for a network in two pieces, one with isolated nodes and loops
# (left out, as a matrix's diagonal always was), and one sparse enough that
# its handle holds compressed rows, not row bits (fewer than n^2 / 64 arcs),
# whose orders and curves are also checked against the loops written here
# and igraph's.
test_that("every input form gives the dense matrix's results, loops left out", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  pieces <- matrix(0L, 12, 12)
  pieces[1:5, 1:5] <- pieces[8:12, 8:12] <- 1L
  diag(pieces) <- 0L
  plain <- gnp(20L, 0.2, seed = 4)
  plain[c(3, 7, 15), ] <- plain[, c(3, 7, 15)] <- 0L
  plain[19, 20] <- plain[20, 19] <- 1L
  looped <- plain
  diag(looped)[c(1, 3, 9)] <- 1L
  sparse <- gnp(130L, 0.01, seed = 6)
  sparse[129, 130] <- sparse[130, 129] <- 1L
  expect_lt(sum(sparse), 130^2 / 64)
  forms <- list(
    logical = function(a) a == 1L,
    double = function(a) a + 0,
    sparse_matrix = function(a) methods::as(a + 0, "CsparseMatrix"),
    dense_matrix = function(a) Matrix::Matrix(a + 0, sparse = FALSE),
    igraph = function(a) igraph::graph_from_adjacency_matrix(a, mode = "undirected", diag = TRUE),
    edge_list = function(a) which(a == 1L & upper.tri(a, diag = TRUE), arr.ind = TRUE),
    tl_graph = function(a) tl_graph(a),
    tl_graph_with_lengths = function(a) tl_graph(a, weights = a * 2)
  )
  cases <- list(list(pieces, pieces), list(looped, plain), list(sparse, sparse))
  for (case in cases) {
    for (remove in c("nodes", "edges")) {
      attack <- c("random", "degree", "recomputed", if (remove == "nodes") c("betweenness", "recomputed_betweenness"))
      run <- function(x) tl_resilience(x, attack = attack, nrep = 2, seed = 5, remove = remove, threads = 2)
      want <- run(case[[2L]])
      expect_identical(run(case[[1L]]), want)
      for (form in names(forms)) {
        expect_identical(run(forms[[form]](case[[1L]])), want, label = sprintf("%s, %s removed", form, remove))
      }
    }
  }
  r <- tl_resilience(sparse, attack = c("degree", "recomputed"), normalise = "remaining")
  expect_identical(r$orders$recomputed[, 1L], recomputed_degree_loop(sparse))
  for (attack in c("degree", "recomputed")) {
    rows <- r$steps[r$steps$order == attack, ]
    want <- igraph_curves(sparse, r$orders[[attack]][, 1L], "remaining")
    expect_identical(rows$largest, as.integer(want[, 1L]))
    expect_lte(max(abs(rows$efficiency - want[, 2L]), na.rm = TRUE), 1e-12)
  }
  edges <- tl_resilience(sparse, attack = "recomputed", remove = "edges")
  want <- igraph_edge_curves(130L, edges$edges, edges$orders$recomputed[, 1L])
  expect_identical(edges$steps$largest, as.integer(want[, 1L]))
  expect_lte(max(abs(edges$steps$efficiency - want[, 2L])), 1e-12)
})

test_that("a directed network is refused in every form, naming an arc without its reverse", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  message <- "'network' must be undirected (a symmetric matrix), but it has the edge [1, 2] without [2, 1]"
  for (x in list(fan, fan + 0, methods::as(fan + 0, "CsparseMatrix"), igraph::graph_from_adjacency_matrix(fan),
                 tl_graph(fan))) {
    expect_error(tl_resilience(x), message, fixed = TRUE)
  }
  # The first place in column-major order where the matrix and its
  # transpose differ, given as the arc that is there.
  expect_error(tl_resilience(graph(5, c(4, 2), c(5, 1), c(2, 3), c(3, 2), directed = TRUE)),
               "has the edge [5, 1] without [1, 5]", fixed = TRUE)
  expect_error(tl_resilience(tl_graph(graph(2, c(1, 2)), weights = matrix(c(0, 1, 2, 0), 2, 2))),
               "'network' must be undirected, but its lengths differ")
  expect_error(tl_resilience(matrix(c(0, 2, 2, 0), 2, 2)), "'network' must contain only 0 and 1, but network[2, 1] is 2",
               fixed = TRUE)
  expect_error(tl_resilience(matrix(c(1L, 46341L), 1, 2)), "'network' has 46341 nodes; the removal curves take at most 46340")
})
