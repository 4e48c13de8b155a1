# A tl_graph: one object every tl_* function takes, giving the bits of the
# form it was made from, after saveRDS() and readRDS() and on a future's
# worker (where its native rows are built again), with its methods and its
# refusals.

# Every hop, node and weighted measure of one graph; lengths only as the
# tl_graph carries them or as weights beside a plain form.
graph_measures <- function(adj, weights = NULL, threads = 1L) {
  list(reachable = tl_reachable(adj, 2), components = tl_components(adj),
       path_length = tl_path_length(adj, threads = threads), path_length_3 = tl_path_length(adj, 3),
       degree = tl_degree(adj), degree_loops = tl_degree(adj, loops = TRUE),
       clustering = tl_clustering(adj, threads = threads),
       clustering_loops = tl_clustering(adj, loops = TRUE, threads = threads),
       efficiency = tl_efficiency(adj, weights, threads = threads, distances = FALSE)$efficiency,
       mean_path_length = tl_mean_path_length(adj, weights, threads = threads))
}

graph_live <- function(g) .Call(tessaline:::C_graph_live, g$native$pointer, g$n, g$from, g$to, g$symmetric)

# Two components, an isolated node, two loops and names: 14 nodes.
loopy_fixture <- function() {
  set.seed(5)
  adj <- matrix(0L, 14, 14)
  upper <- which(upper.tri(adj[1:9, 1:9]) & matrix(runif(81) < 0.4, 9), arr.ind = TRUE)
  adj[upper] <- 1L
  adj[10, 11] <- adj[11, 12] <- adj[12, 10] <- 1L
  adj <- adj | t(adj)
  storage.mode(adj) <- "integer"
  adj[3, 3] <- adj[11, 11] <- 1L
  dimnames(adj) <- list(paste0("n", 1:14), paste0("n", 1:14))
  adj
}

test_that("a tl_graph of every form gives the bits of the dense form, also after readRDS", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  adj <- loopy_fixture()
  want <- graph_measures(adj)
  # Every form goes through a tl_graph, so the bits are held to the .C
  # entry points, which read the matrix itself: degree and clustering with
  # the diagonal, the labels of the components, and the path length of the
  # largest one from its seed.
  n <- nrow(adj)
  dot_c <- function(name, ...) .C(name, ..., PACKAGE = "tessaline")
  expect_identical(unname(want$degree_loops), dot_c("Rkfun", n, adj, double(n))[[3L]])
  clustering <- dot_c("Rcpfun", n, adj, double(n))[[3L]]
  expect_identical(unname(want$clustering_loops), replace(clustering, clustering == -1, NA))
  labels <- dot_c("Rconnex_components", n, adj, double(n + 3L))[[3L]]
  expect_identical(unname(want$components$membership), as.integer(labels[seq_len(n)]))
  expect_identical(c(want$components$largest, want$components$largest_size, want$components$count),
                   as.integer(labels[n + 1:3]))
  expect_identical(want$path_length, dot_c("Rcharac_path_length", as.integer(labels[[n + 1L]]), n,
                                           as.integer(labels[[n + 2L]]), adj, 0)[[5L]])
  file <- tempfile(fileext = ".rds")
  on.exit(unlink(file))
  ends <- which(adj == 1 & upper.tri(adj, diag = TRUE), arr.ind = TRUE)
  forms <- list(dense = adj, logical = adj == 1, double = adj * 1,
                dgCMatrix = Matrix::Matrix(adj * 1, sparse = TRUE),
                dgeMatrix = Matrix::Matrix(adj * 1, sparse = FALSE),
                igraph = igraph::graph_from_adjacency_matrix(adj, mode = "undirected", diag = TRUE),
                edges = unname(ends))
  for (form in names(forms)) {
    if (form != "edges") expect_identical(graph_measures(forms[[form]]), want, label = paste(form, "as it is"))
    g <- if (form == "edges") tl_graph(forms[[form]], nodes = 14, names = rownames(adj)) else tl_graph(forms[[form]])
    expect_s3_class(g, "tl_graph")
    expect_false(g$directed)
    expect_identical(graph_measures(g), want, label = form)
    saveRDS(g, file)
    back <- readRDS(file)
    expect_false(graph_live(back), label = form)
    expect_identical(graph_measures(back, threads = 3L), want, label = paste(form, "read back"))
    expect_true(graph_live(back), label = form)
  }
  # Saved once: the edges the pointer keeps beside the list are not
  # written again.
  set.seed(4)
  big <- tl_graph(tl_random_graph(300, 5000))
  saveRDS(big, file, compress = FALSE)
  expect_lt(file.size(file), 1.2 * 8 * length(big$from))
  gc()
  expect_true(graph_live(big))
  # A directed graph: its arcs, and the clustering of its matrix.
  directed <- fan
  expect_true(tl_graph(directed)$directed)
  expect_identical(graph_measures(tl_graph(directed)), graph_measures(directed))
  expect_identical(tl_components(tl_graph(matrix(0L, 0, 0))), tl_components(matrix(0L, 0, 0)))
})

test_that("a tl_graph with lengths measures them; weights = NA measures hops", {
  skip_if_not_installed("Matrix")
  adj <- loopy_fixture()
  set.seed(6)
  lengths <- matrix(runif(14 * 14), 14)
  lengths <- (lengths + t(lengths)) / 2
  g <- tl_graph(adj, weights = lengths)
  expect_identical(graph_measures(g)[c("efficiency", "mean_path_length")],
                   graph_measures(adj, lengths)[c("efficiency", "mean_path_length")])
  expect_identical(tl_local_efficiency(g), tl_local_efficiency(adj, lengths))
  expect_identical(tl_efficiency(g, NA)$efficiency, tl_efficiency(adj)$efficiency)
  strengths <- adj * lengths
  diag(strengths) <- 0
  inverse <- tl_graph(Matrix::Matrix(strengths, sparse = TRUE), weights = "inverse")
  expect_identical(tl_mean_path_length(inverse), tl_mean_path_length(strengths, "inverse"))
  want <- ifelse(adj == 1 & row(adj) != col(adj), lengths, 0)
  expect_identical(as.matrix(g, weights = TRUE), want)
  # Lengths that differ both ways make the graph directed, as the search reads it.
  skewed <- lengths
  skewed[1, which(adj[1, ] == 1)[[1L]]] <- 9
  expect_true(tl_graph(adj, weights = skewed)$directed)
  expect_error(tl_efficiency(g, lengths), "'adj' is a tl_graph with lengths: 'weights' must be NULL")
})

test_that("a tl_graph is measured on a future's worker as in the session", {
  skip_on_cran()
  skip_if_not_installed("future")
  adj <- loopy_fixture()
  g <- tl_graph(adj)
  want <- graph_measures(g)
  old <- future::plan(future::multisession, workers = 2L)
  on.exit(future::plan(old), add = TRUE)
  got <- future::value(future::future({
    list(live = graph_live(g), measures = graph_measures(g),
         pid = Sys.getpid())
  }, globals = list(g = g, graph_measures = graph_measures, graph_live = graph_live), packages = "tessaline"))
  expect_false(got$pid == Sys.getpid())
  expect_false(got$live)
  expect_identical(got$measures, want)
  # The small-world analysis and the split sources take it too.
  expect_identical(tl_path_length(g, split = 3L), tl_path_length(adj))
})

test_that("a tl_graph converts back to matrices, edges and igraph graphs", {
  adj <- loopy_fixture()
  g <- tl_graph(adj)
  expect_identical(as.matrix(g), adj)
  edges <- tl_as_edges(g)
  expect_identical(edges, as.data.frame(g))
  expect_named(edges, c("from", "to"))
  expect_identical(nrow(edges), as.integer(sum(adj[upper.tri(adj, diag = TRUE)])))
  expect_true(all(edges$from <= edges$to))
  expect_identical(graph_measures(tl_graph(as.matrix(edges), nodes = 14)), graph_measures(unname(adj)))
  expect_output(print(g), "A tl_graph of 14 nodes and 20 edges, undirected, named")
  s <- summary(g)
  expect_identical(c(s$nodes, s$edges, s$loops, s$components), c(14L, 20L, 2L, 4L))
  expect_output(print(s), "4 components; the largest has 9 nodes")
  # A tl_threshold() result in either form.
  set.seed(7)
  x <- cor(matrix(rnorm(120), 20, 6))
  th <- tl_threshold(x, density = 0.4)
  th_edges <- tl_threshold(x, density = 0.4, form = "edges")
  expect_identical(tl_degree(tl_graph(th_edges)), tl_degree(th))
  expect_identical(tl_mean_path_length(tl_graph(th_edges, weights = "inverse")),
                   tl_mean_path_length(attr(th, "strengths"), "inverse"))
  skip_if_not_installed("igraph")
  ig <- tl_as_igraph(tl_graph(adj, weights = adj * 2))
  expect_identical(igraph::vcount(ig), 14L)
  expect_identical(igraph::V(ig)$name, rownames(adj))
  # With weights the graph is its edges that carry a length: no loops.
  diag(adj) <- 0L
  expect_identical(graph_measures(ig), graph_measures(adj))
  expect_identical(igraph::E(ig)$weight, rep(2, 18))
  expect_true(igraph::is_directed(tl_as_igraph(fan)))
})

test_that("what a tl_graph cannot be is refused, naming the argument", {
  g <- tl_graph(path4)
  # Edges edited by hand: their rows are built again (and checked) rather
  # than those of the original read.
  moved <- g
  moved$from[[1L]] <- 3L
  expect_identical(tl_degree(moved), c(1, 1, 2, 2))
  expect_identical(tl_degree(g), c(1, 2, 2, 1))
  broken <- g
  broken$to[[1L]] <- 7L
  renamed <- g
  renamed$n <- 5
  cases <- list(
    list(quote(tl_degree(broken)), "'from' and 'to' are not an edge list of 4 nodes"),
    list(quote(tl_degree(renamed)), "whose fields have been changed"),
    list(quote(tl_graph(g, nodes = 4)), "'adj' is a tl_graph, whose weights and number of nodes are set"),
    list(quote(tl_graph(list(path4, path4))), "'adj' is a list of 2 objects"),
    list(quote(tl_graph(path4, names = c("a", "b"))), "'names' must be a character vector of one name per node \\(4\\)"),
    list(quote(tl_graph(path4, nodes = 4)), "'nodes' is the number of nodes of an edge list"),
    list(quote(tl_clustering(g, weights = "inverse")), "carries no strengths"),
    list(quote(as.matrix(g, weights = TRUE)), "asks for the lengths of a graph that has none"))
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], label = deparse(case[[1L]]))
})

test_that("edge list node numbers are held to their limit before anything is allocated", {
  limit <- tessaline:::max_listed_nodes
  expect_identical(limit, 67108864L)
  cases <- list(
    list(quote(tl_degree(data.frame(from = 1, to = 2147483646))), "node numbers from 1 to 67108864, but adj\\[1, 2\\]"),
    list(quote(tl_components(cbind(limit + 1, 1))), "but adj\\[1, 1\\] is 67108865"),
    list(quote(tl_degree(cbind(1, 2), nodes = limit + 1)), "'nodes' must be a single whole number from 0 to 67108864"),
    list(quote(tl_graph(cbind(1, 2), nodes = 2^31 - 2)), "'nodes' must be a single whole number from 0 to 67108864"))
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], label = deparse(case[[1L]]))
  # The routines themselves hold the same limit.
  expect_error(.Call(tessaline:::C_graph_build, limit + 1L, 0L, 1L, TRUE), "'n' must be a single integer from 1 to 67108864")
})

test_that("the small-world analysis refuses lengths that differ both ways, naming the entry", {
  adj <- loopy_fixture()[1:9, 1:9]
  diag(adj) <- 0L
  lengths <- adj * 1
  i <- 1L
  j <- which(adj[1, ] == 1)[[1L]]
  # Either triangle changed is refused, the pair named in the same order.
  for (skew in list(c(i, j, 1, 2), c(j, i, 2, 1))) {
    skewed <- lengths
    skewed[skew[[1L]], skew[[2L]]] <- 2
    expect_error(tl_small_world(adj, weights = skewed, nrand = 2, lattice = "none"),
                 sprintf("'weights' must be the same both ways along an edge, but \\[%d, %d\\] is %g and \\[%d, %d\\] is %g",
                         j, i, skew[[3L]], i, j, skew[[4L]]))
  }
  strengths <- adj * 0.5
  strengths[j, i] <- 0.25
  expect_error(tl_small_world(strengths, weights = "inverse", nrand = 2, lattice = "none"),
               "the lengths made of the strengths of 'network' must be the same both ways")
  # A tl_graph is one network, not a cohort, and is analysed as its matrix.
  set.seed(8)
  a <- tl_small_world(tl_graph(adj), nrand = 2, lattice = "none", seed = 1)
  b <- tl_small_world(adj, nrand = 2, lattice = "none", seed = 1)
  expect_identical(a$sigma, b$sigma)
  # Rewiring, latticization and resilience: the draws and results of the
  # matrix; a swapped tl_graph comes back a tl_graph.
  for (swap in list(tl_rewire, tl_latticize)) {
    set.seed(9)
    from_matrix <- swap(adj)
    set.seed(9)
    from_graph <- swap(tl_graph(adj))
    expect_s3_class(from_graph, "tl_graph")
    expect_identical(unname(as.matrix(from_graph)), matrix(as.vector(from_matrix), nrow(adj)))
    expect_identical(from_graph$names, rownames(adj))
    expect_identical(attr(from_graph, "swaps"), attr(from_matrix, "swaps"))
  }
  expect_identical(tl_resilience(tl_graph(adj), nrep = 3, seed = 2), tl_resilience(adj, nrep = 3, seed = 2))
  # A tl_graph is one network to the per-node table too, not a list of them.
  set.seed(5)
  by_graph <- tl_nodes(tl_graph(adj))
  set.seed(5)
  expect_identical(by_graph, tl_nodes(adj))
  # sw$network is a list, its weighted counterpart too.
  expect_type(a$network, "list")
  expect_identical(a$network$C, a$network[["C"]])
  expect_identical(unlist(a$network)[c("C", "L")], c(C = a$network$C, L = a$network$L))
  w <- tl_small_world(adj * 0.5, weights = "inverse", nrand = 2, lattice = "none", seed = 1)
  expect_identical(w$weighted$network$L_w, w$weighted$network[["L_w"]])
})
