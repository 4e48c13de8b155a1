test_that("sigma and omega land in their known ranges across the Watts-Strogatz rewiring probability", {
  set.seed(20240611)
  coefficients <- vapply(c(0, 0.05, 1), function(p) {
    # With a few shortcuts the latticization stays below the network's
    # clustering, and omega is floored (which the warning says; tested on
    # its own): the ranges hold either way.
    x <- withCallingHandlers(tl_small_world(sw_watts_strogatz(150L, 3L, p), nrand = 4), warning = function(w) {
      if (grepl("no lattice reference reached", conditionMessage(w))) invokeRestart("muffleWarning")
    })
    c(sigma = x$sigma, omega = x$omega)
  }, c(sigma = 0, omega = 0))
  # The ring lattice: paths far longer than random, clustering of a lattice.
  expect_lt(coefficients[["omega", 1L]], -0.7)
  # A few shortcuts: lattice clustering, random path lengths.
  expect_gt(coefficients[["sigma", 2L]], 3)
  expect_gt(coefficients[["omega", 2L]], -0.5)
  expect_lt(coefficients[["omega", 2L]], 0.5)
  # Fully rewired: a random graph, sigma near 1 and omega near 1.
  expect_gt(coefficients[["omega", 3L]], 0.6)
  expect_lt(abs(coefficients[["sigma", 3L]] - 1), 0.5)
})

test_that("the network's C and L are the common definitions", {
  set.seed(3)
  a <- sw_gnm(40L, 90L)
  a[1L, ] <- a[, 1L] <- 0L
  a[1L, 2L] <- a[2L, 1L] <- 1L # node 1 has one neighbour: C counts it as 0
  x <- tl_small_world(a, nrand = 1, lattice = "none")
  expect_equal(x$network[["C"]], sw_clustering(a))
  y <- tl_small_world(a, nrand = 1, lattice = "none", defined_only = TRUE)
  expect_equal(y$network[["C"]], sw_clustering(a, defined_only = TRUE))
  skip_if_not_installed("igraph")
  g <- igraph::graph_from_adjacency_matrix(a, mode = "undirected")
  expect_equal(x$network[["L"]], igraph::mean_distance(g))
  # The network's E only when asked for, as the references' is.
  expect_true(is.na(x$network[["E"]]))
  z <- tl_small_world(a, nrand = 1, lattice = "none", efficiency = TRUE)
  expect_equal(z$network[["E"]], igraph::global_efficiency(g))
  expect_identical(z$network[c("C", "L")], x$network[c("C", "L")])
})

test_that("reference graphs keep the degrees and, by default, connectivity; latticization raises clustering", {
  set.seed(11)
  a <- sw_gnm(60L, 200L)
  x <- tl_small_world(a, nrand = 3, efficiency = TRUE)
  expect_true(all(x$random$graphs$components == 1L))
  expect_true(all(x$lattice$graphs$components == 1L))
  expect_true(all(x$random$graphs$accepted > 0))
  expect_true(all(x$random$graphs$attempted == 10 * 200))
  expect_true(all(is.finite(x$random$graphs$E)))
  expect_true(all(x$lattice$graphs$C > 1.5 * x$random$graphs$C))

  r <- tl_rewire(a, swaps = 5)
  l <- tl_latticize(a, swaps = 20)
  for (g in list(r, l)) {
    expect_identical(rowSums(g), rowSums(a))
    expect_true(isSymmetric(g) && all(diag(g) == 0L) && all(g %in% 0:1))
    expect_true(sw_connected(g))
  }
  expect_false(identical(r, a))
  expect_gt(sw_clustering(l), 2 * sw_clustering(a))
  expect_identical(names(attr(r, "swaps")), c("attempted", "accepted"))
  expect_identical(attr(r, "swaps")[["attempted"]], 5 * 200)
  expect_gt(attr(l, "swaps")[["accepted"]], 0)
})

test_that("G(n, m) and ring references have the network's size", {
  set.seed(5)
  a <- sw_gnm(50L, 120L)
  x <- tl_small_world(a, nrand = 3, random = "gnm", lattice = "ring")
  expect_identical(x$random$model, "gnm")
  expect_identical(nrow(x$lattice$graphs), 1L)
  expect_identical(x$lattice$sd[["C"]], NA_real_)
  expect_gt(x$lattice$mean[["C"]], x$random$mean[["C"]])
})

test_that("seed = NULL draws the seed from the session, which the settings keep to repeat the run", {
  a <- sw_gnm(40L, 100L)
  set.seed(99)
  k <- sample.int(.Machine$integer.max, 1L)
  after_draw <- .Random.seed
  set.seed(99)
  x <- tl_small_world(a, nrand = 3)
  # The one draw of the seed is all the run takes from the session.
  expect_identical(.Random.seed, after_draw)
  expect_identical(x$settings$seed, k)
  y <- tl_small_world(a, nrand = 3, seed = k)
  results <- c("sigma", "omega", "network", "random", "lattice", "component")
  expect_identical(y[results], x[results])
  assign(".Random.seed", x$settings$random_seed, envir = globalenv())
  expect_identical(tl_small_world(a, nrand = 3)[results], x[results])
  set.seed(99)
  r <- tl_rewire(a)
  set.seed(99)
  expect_identical(tl_rewire(a), r)
})

test_that("igraph and sparse inputs give the dense result, and rewiring keeps the input's form", {
  skip_if_not_installed("igraph")
  skip_if_not_installed("Matrix")
  set.seed(8)
  a <- sw_gnm(30L, 70L)
  dimnames(a) <- list(paste0("v", 1:30), paste0("v", 1:30))
  g <- igraph::graph_from_adjacency_matrix(a, mode = "undirected")
  s <- methods::as(methods::as(a, "dMatrix"), "CsparseMatrix")
  run <- function(network) {
    set.seed(1)
    sw_comparable(tl_small_world(network, nrand = 2))
  }
  dense <- run(a)
  expect_identical(run(g), dense)
  expect_identical(run(s), dense)

  set.seed(2)
  rd <- tl_rewire(a)
  set.seed(2)
  rg <- tl_rewire(g)
  set.seed(2)
  rs <- tl_rewire(s)
  expect_true(inherits(rg, "igraph"))
  expect_true(methods::is(rs, "sparseMatrix"))
  expect_identical(igraph::V(rg)$name, rownames(a))
  expect_identical(as.matrix(igraph::as_adjacency_matrix(rg, sparse = FALSE)) == 1, rd == 1)
  expect_identical(unname(as.matrix(rs)) == 1, unname(rd) == 1)
  expect_identical(attr(rg, "swaps"), attr(rd, "swaps"))
  l <- tl_rewire(a == 1)
  expect_true(is.logical(l))
})

test_that("a disconnected network is analysed on its largest component, and says so", {
  set.seed(4)
  big <- sw_gnm(30L, 80L)
  a <- matrix(0L, 36L, 36L)
  a[1:30, 1:30] <- big
  a[31, 32] <- a[32, 31] <- a[33, 34] <- a[34, 33] <- 1L # two pairs and two isolated nodes
  perm <- c(31:36, 1:30)
  a <- a[perm, perm]
  set.seed(6)
  expect_warning(x <- tl_small_world(a, nrand = 2), "has 5 components; only its largest is kept, 30 of its 36 nodes")
  set.seed(6)
  y <- tl_small_world(big, nrand = 2)
  expect_false(x$component$whole)
  expect_identical(x$component$components, 5L)
  expect_identical(x$component$nodes, 7:36)
  expect_identical(x$network, y$network)
  expect_identical(x$random, y$random)
  expect_identical(x$sigma, y$sigma)
  expect_match(format(x), "has 5 components; its largest \\(30 nodes, 80 edges\\) is analysed", all = FALSE)
  expect_identical(rowSums(tl_rewire(a, connected = FALSE, disconnected = "whole")), rowSums(a))
})

test_that("small and degenerate networks end in a result or a clear message", {
  expect_error(tl_small_world(matrix(0L, 5L, 5L)), "'network' has no edges \\(5 nodes\\)")
  expect_error(tl_small_world(matrix(0L, 1L, 1L)), "'network' has no edges \\(1 node\\)")
  one_edge <- matrix(c(0L, 1L, 1L, 0L), 2L, 2L)
  x <- tl_small_world(one_edge, nrand = 2)
  expect_identical(x$network[["L"]], 1)
  expect_identical(x$sigma, NA_real_)
  expect_identical(attr(tl_rewire(one_edge), "swaps")[["accepted"]], 0)
  expect_identical(tl_rewire(matrix(0L, 0L, 0L)), structure(matrix(0L, 0L, 0L), swaps = c(attempted = 0, accepted = 0)))
  star <- matrix(0L, 6L, 6L)
  star[1L, -1L] <- star[-1L, 1L] <- 1L
  s <- tl_small_world(star, nrand = 2)
  expect_identical(s$network[["C"]], 0)
  expect_true(all(s$random$graphs$accepted == 0)) # a star has no other graph with its degrees
  expect_silent(format(s))
  png_file <- tempfile(fileext = ".png")
  grDevices::png(png_file)
  expect_silent(plot(s, which = c("C", "L", "E")))
  grDevices::dev.off()
  expect_true(file.exists(png_file))
})

test_that("the arguments are checked by name", {
  set.seed(12)
  a <- sw_gnm(10L, 20L)
  one_way <- a
  one_way[3L, 1L] <- 1L
  one_way[1L, 3L] <- 0L
  bad <- list(
    list(list(a, nrand = 0), "'nrand' must be a single whole number"),
    list(list(a, swaps = -1), "'swaps' must be a single finite number >= 0"),
    list(list(a, swaps = Inf), "'swaps' must be a single finite number >= 0"),
    list(list(a, connected = NA), "'connected' must be TRUE or FALSE"),
    list(list(a, defined_only = "yes"), "'defined_only' must be TRUE or FALSE"),
    list(list(a, keep = 1), "'keep' must be TRUE or FALSE"),
    list(list(a, clustering = "global"), "^'clustering' must be one of \"local\", \"transitivity\", not \"global\"$"),
    list(list(a, omega_rule = "min"), "^'omega_rule' must be one of \"max\", \"mean\""),
    list(list(a, disconnected = TRUE), "^'disconnected' must be one of \"largest\", \"refuse\", \"whole\"$"),
    list(list(a, clustering = "transitivity", defined_only = TRUE), "'defined_only' = TRUE applies to clustering = \"local\" only"),
    list(list(a, references = list(a)), "'references' must be a list with an element 'random'"),
    list(list(a, references = list(random = list(cbind(1L, 2L)), lattice = list())), "each a list of one or more edge lists"),
    list(list(a, references = list(random = list(matrix(1.5, 1L, 2L)))), "'references' must hold edge lists: .* 1..10, but graph 1 is not one"),
    list(list(a, references = list(random = list(cbind(1:2, 2:3), cbind(1L, 11L)))), "^references\\$random\\[\\[2\\]\\]: edge 1 has an end outside 1..10$"),
    list(list(a, threads = 0), "'threads' must be a single whole number"),
    list(list(a, seed = 1.5), "'seed' must be NULL or a single whole number"),
    list(list(a, future.seed = FALSE), "'\\.\\.\\.' takes only these arguments .*; not 'future.seed'$"),
    list(list(a, future.packages = "stats"), "not 'future.packages'$"),
    list(list(a, foo = 1), "future.scheduling, future.chunk.size, future.label; not 'foo'$"),
    list(list(a, k = 1), "not 'k'$"),
    list(list(a, X = 1), "not 'X'$"),
    list(list(a, 20, "rewire", "latticize", 10, TRUE, FALSE, NULL, FALSE, NULL, 1L, 2), "not an unnamed one$"),
    list(list(a, random = "ws"), "^'random' must be one of \"rewire\", \"gnm\", not \"ws\"$"),
    list(list(a, lattice = 1), "^'lattice' must be one of \"latticize\", \"ring\", \"none\"$"),
    list(list(a, lattice_swaps = -1), "'lattice_swaps' must be a single finite number >= 0"),
    list(list(a, lattice_patience = NA), "'lattice_patience' must be a single finite number >= 0"),
    list(list(a, ring = "labels"), "^'ring' must be one of \"random\", \"given\", not \"labels\"$"),
    list(list(a * 2L), "network\\[.*\\] is 2"),
    list(list(matrix(1:6, 2L, 3L)), "'network' as an edge list must have two columns, not 3"),
    list(list(matrix(0L, 4L, 5L)), "'network' must be a square matrix"),
    list(list(replace(a, 2L, NA)), "'network' must contain only 0 and 1, but network\\[2, 1\\] is NA"),
    list(list(one_way), "'network' must be undirected .* the edge \\[3, 1\\] without \\[1, 3\\]"),
    list(list(matrix("1", 2L, 2L)), "'network' must be a logical, integer or numeric matrix"),
    list(list(a * -1, weights = "inverse"), "weights = \"inverse\" needs strengths of 0 or more, but network\\[3, 1\\] is -1")
  )
  for (case in bad) {
    expect_error(do.call("tl_small_world", case[[1L]]), case[[2L]])
  }
  expect_error(tl_rewire(a, swaps = "ten"), "'swaps' must be a single finite number")
  expect_error(tl_latticize(a, connected = 1), "'connected' must be TRUE or FALSE")
  expect_error(tl_latticize(a, patience = c(1, 2)), "'patience' must be a single finite number >= 0")
})

test_that("lattice references converge on any labelling, say so, and leave the random references as they were", {
  set.seed(21)
  a <- sw_watts_strogatz(100L, 3L, 1)
  shuffle <- sample.int(100L)
  a <- a[shuffle, shuffle]
  m <- sum(a) / 2
  set.seed(22)
  x <- tl_small_world(a, nrand = 4)
  expect_true(all(x$lattice$graphs$converged))
  expect_true(all(x$lattice$graphs$attempted < 5000 * m))
  expect_true(all(x$lattice$graphs$C > 5 * x$network[["C"]]))
  expect_true(all(is.na(x$random$graphs$converged)))
  # The random reference of each graph draws first from the graph's own
  # stream, so the lattice's settings do not touch it.
  set.seed(22)
  y <- tl_small_world(a, nrand = 4, lattice = "none")
  expect_identical(y$random, x$random)
  # A fixed effort: every try made, none stopping early.
  set.seed(22)
  expect_warning(z <- tl_small_world(a, nrand = 2, lattice_swaps = 3, lattice_patience = 0, ring = "given"),
                 "2 of 2 lattice references stopped before they converged.*'lattice_patience' = 0 sets no convergence window")
  expect_identical(z$lattice$graphs$attempted, rep(3 * m, 2L))
  expect_identical(z$lattice$graphs$converged, c(FALSE, FALSE))
  expect_identical(z$settings[c("lattice_swaps", "lattice_patience", "ring")],
                   list(lattice_swaps = 3, lattice_patience = 0, ring = "given"))

  l <- tl_latticize(a)
  expect_true(attr(l, "converged"))
  expect_identical(rowSums(l), rowSums(a))
  expect_gt(sw_clustering(l), 5 * sw_clustering(a))
  expect_false(attr(tl_latticize(a, swaps = 1, patience = 0), "converged"))
  # Stopped by the cap before the window passed: not converged, and the
  # warning names the cap to raise.
  set.seed(23)
  expect_warning(w <- tl_small_world(a, nrand = 2, lattice_swaps = 20),
                 "2 of 2 lattice references stopped before they converged.*raise 'lattice_swaps' \\(now 20 tries per edge\\)")
  expect_identical(w$lattice$graphs$converged, c(FALSE, FALSE))
  expect_identical(w$lattice$graphs$attempted, rep(20 * m, 2L))
})

# What converged = TRUE claims: ten times the effort again, from where a
# converged lattice stopped (the same ring: the labels of a shuffled graph
# with ring = "given"), raises its mean clustering by less than 0.01. A
# one-sided t-test over 30 lattices at level 0.01: it passes only when the
# upper 99% bound of the mean gain is below 0.01, so a latticization whose
# gain were 0.01 or more would pass it at most 1% of the time. Measured
# gains on this graph (bench/README_lattice.md): a run stopped at its random
# start of 200 tries per edge, before any sweep, gains 0.010 (sd 0.011,
# upper bound 0.015) and one stopped at 100 tries per edge 0.029, which
# fail it; a converged run at the default window of 30 gains 0.0007 (sd
# 0.003), and even at a window of 0.1 -0.002 (sd 0.002), against which
# its power is above 0.99 (0.6 were the gain 0.005 with sd 0.01).
test_that("converged lattices gain less than 0.01 of mean clustering from ten times the effort", {
  set.seed(31)
  a <- sw_watts_strogatz(60L, 3L, 0.1)
  gains <- vapply(seq_len(30L), function(r) {
    shuffle <- sample.int(60L)
    l <- tl_latticize(a[shuffle, shuffle], ring = "given")
    stopifnot(attr(l, "converged"))
    more <- tl_latticize(unname(l), swaps = 50000, patience = 300, ring = "given")
    stopifnot(attr(more, "converged"))
    sw_clustering(more) - sw_clustering(l)
  }, 0)
  expect_lt(mean(gains) + stats::qt(0.99, 29) * stats::sd(gains) / sqrt(30), 0.01)
})

test_that("the native small-world routines refuse what R code could pass them", {
  reference <- function(n = 5L, ends = c(1L, 2L, 3L, 4L), model = "rewire", swaps = 10, patience = 0,
                        ring = "random", connected = TRUE, efficiency = FALSE, local = FALSE, keep = FALSE,
                        threads = 1L) {
    .Call(C_small_world_reference, n, ends, NULL, NULL, model, swaps, patience, ring, connected, efficiency, local, keep,
          threads, 0)
  }
  bad <- list(
    list(list(ends = c(1L, 1000000000L, 3L, 4L)), "'ends': edge 1 has an end outside 1..5"),
    list(list(ends = c(1L, 2000000L, 3L, 4L)), "'ends': edge 1 has an end outside 1..5"),
    list(list(ends = c(1L, 2L, 4L, 4L)), "'ends': edge 2 joins node 4 to itself"),
    list(list(ends = c(1L, 2L, 2L, 1L)), "'ends': the edge \\{1, 2\\} is given twice"),
    list(list(ends = c(1L, 2L, 3L)), "'ends': the ends do not come in pairs"),
    list(list(ends = c(1, 2)), "'ends' must be an integer vector"),
    list(list(n = NA_integer_), "'n' must be a single integer from 0"),
    list(list(n = "5"), "'n' must be"),
    list(list(model = "lattice"), "'model' must be one of"),
    list(list(model = NA_character_), "'model' must be one of"),
    list(list(swaps = NaN), "'swaps' must be a single finite number"),
    list(list(swaps = -1), "'swaps' must be a single finite number"),
    list(list(patience = "10"), "'patience' must be a single finite number"),
    list(list(patience = c(1, 2)), "'patience' must be a single finite number"),
    list(list(ring = NA_character_), "'ring' must be \"random\" or \"given\""),
    list(list(ring = 1L), "'ring' must be \"random\" or \"given\""),
    list(list(connected = NA), "'connected' must be TRUE or FALSE"),
    list(list(efficiency = 1L), "'efficiency' must be TRUE or FALSE"),
    list(list(keep = NA), "'keep' must be TRUE or FALSE"),
    list(list(local = "no"), "'local' must be TRUE or FALSE"),
    list(list(model = "given", ends = c(1L, 2L, 2L, 1L)), "'ends': the edge \\{1, 2\\} is given twice"),
    list(list(threads = 0L), "'threads' must be a single integer from 1")
  )
  for (case in bad) {
    expect_error(do.call(reference, case[[1L]]), case[[2L]])
  }
  expect_error(.Call(C_small_world_generate, 3L, c(1L, 4L), "ring", 0, 0, "given", FALSE),
               "'ends': edge 1 has an end outside 1..3")
  expect_error(.Call(C_small_world_generate, 3L, c(1L, 2L), "ring", 0, 0, "given", NA),
               "'connected' must be TRUE or FALSE")
  # No matrix is made, so n may pass a matrix's limit.
  expect_identical(.Call(C_small_world_generate, 50000L, c(1L, 2L), "given", 0, 0, "given", FALSE)$edges,
                   matrix(1:2, 1L, 2L))
  expect_error(.Call(C_small_world_measure, 2L, integer(0), NA, FALSE, 1L), "'local' must be TRUE or FALSE")
  expect_error(.Call(C_small_world_measure, 2L, integer(0), FALSE, NA, 1L), "'efficiency' must be TRUE or FALSE")
  expect_error(.Call(C_small_world_measure, 3L, c(1L, 4L), FALSE, FALSE, 1L),
               "'ends': edge 1 has an end outside 1..3")
  expect_error(.Call(C_small_world_measure, 3L, c(1, 2), FALSE, FALSE, 1L), "'ends' must be an integer vector")
  expect_error(.Call(C_small_world_measure, -1L, integer(0), FALSE, FALSE, 1L), "'n'")
  # Accepted, the fields come back by name.
  expect_named(reference(), c("C", "C_defined", "transitivity", "L", "E", "E_loc", "components", "largest", "largest_label",
                              "edges", "attempted", "accepted", "converged"))
})

test_that("a network's edges are measured as the package's measures and plain R measure its matrix", {
  set.seed(5)
  a <- matrix(0L, 50L, 50L)
  a[sample(which(upper.tri(a)), 70L)] <- 1L
  a <- a + t(a) # sparse enough to fall apart: labels and L of the largest part
  ends <- sw_edge_ends(a)
  parts <- tl_components(a)
  for (flags in list(c(FALSE, FALSE), c(TRUE, TRUE), c(FALSE, TRUE))) {
    out <- .Call(C_small_world_measure, 50L, ends, flags[[1L]], flags[[2L]], 2L)
    m <- out$measures
    expect_identical(is.na(m[["E"]]), !flags[[2L]])
    expect_identical(is.na(m[["E_loc"]]), !flags[[1L]])
    expect_identical(m[["edges"]], 70)
    expect_identical(m[["components"]], as.double(parts$count))
    # The same partition into components, whatever the labels.
    expect_identical(match(out$labels, out$labels), match(parts$membership, parts$membership))
    big <- which(out$labels == m[["largest_label"]])
    expect_equal(m[["L"]], tl_path_length(a[big, big]), tolerance = 1e-14)
    expect_equal(m[["C"]], sw_clustering(a), tolerance = 1e-14)
    if (flags[[2L]]) expect_equal(m[["E"]], tl_efficiency(a)$efficiency, tolerance = 1e-14)
    if (flags[[1L]]) expect_equal(m[["E_loc"]], attr(tl_local_efficiency(a), "mean"), tolerance = 1e-14)
  }
  empty <- .Call(C_small_world_measure, 0L, integer(0), TRUE, TRUE, 1L)
  expect_identical(empty$labels, integer(0))
  expect_identical(empty$measures[["edges"]], 0)
})

test_that("progress is reported once per batch of references, and once per network of a list", {
  # progressr reports only in interactive sessions unless asked to.
  old <- options(progressr.enable = TRUE)
  on.exit(options(old))
  set.seed(1)
  a <- sw_gnm(20L, 40L)
  updates <- function(network, nrand) {
    count <- 0
    progressr::with_progress(
      withCallingHandlers(tl_small_world(network, nrand = nrand, seed = 1, lattice = "none"),
                          progression = function(condition) {
        if (identical(condition$type, "update")) count <<- count + condition$amount
      }),
      handlers = progressr::handler_void())
    count
  }
  # On the sequential plan a network's references are one batch, on the
  # call's threads.
  expect_identical(updates(a, 25), 1)
  expect_identical(updates(list(a, a, a), 25), 3)
  expect_identical(updates(list(a, a), 5), 2)
})

test_that("print, summary, format and plot show the result", {
  set.seed(2)
  x <- tl_small_world(sw_gnm(40L, 120L), nrand = 3, efficiency = TRUE)
  lines <- format(x)
  expect_match(lines, "^small-world sigma = .* = [0-9.]+$", all = FALSE)
  expect_match(lines, "^small-world omega = ", all = FALSE)
  expect_output(print(x), "random, mean")
  expect_output(print(summary(x)), "Distribution over the lattice reference graphs")
  # A huge or tiny value stays a short cell.
  x$network[["C"]] <- 1e-300
  x$network[["L"]] <- 1e300
  expect_true(all(nchar(format(x)) < 120L))
  file <- tempfile(fileext = ".png")
  grDevices::png(file)
  plot(x, which = c("C", "L", "E"))
  grDevices::dev.off()
  expect_gt(file.size(file), 1000)
})

test_that("a sparse matrix, an igraph graph or an edge list gives the bits of its dense matrix", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  set.seed(21)
  connected <- sw_gnm(40L, 90L)
  apart <- matrix(0L, 45L, 45L) # two parts and isolated nodes: the largest is analysed
  apart[1:30, 1:30] <- sw_gnm(30L, 60L)
  apart[33:40, 33:40] <- sw_gnm(8L, 12L)
  dimnames(apart) <- list(paste0("r", 1:45), paste0("r", 1:45))
  for (a in list(connected, apart)) {
    run <- function(x) {
      suppressWarnings(tl_small_world(x, nrand = 3, seed = 4, efficiency = TRUE, local_efficiency = TRUE,
                                      lattice_swaps = 50, keep = TRUE))
    }
    dense <- run(a)
    at <- which(upper.tri(a) & a == 1L, arr.ind = TRUE)
    g <- igraph::graph_from_adjacency_matrix(a, mode = "undirected")
    given <- list(sparse = Matrix::Matrix(a, sparse = TRUE), igraph = g)
    if (is.null(dimnames(a))) given$edges <- at # every node has an edge: the list names them all
    for (form in names(given)) {
      other <- run(given[[form]])
      expect_identical(as.data.frame(other), as.data.frame(dense), label = form)
      expect_identical(other$references, dense$references, label = form)
      expect_identical(other$component, dense$component, label = form)
    }
  }
  # Swapped as edges, a disconnected sparse network's largest part gives the
  # dense matrix's graph, counts and nodes.
  set.seed(3)
  dense <- suppressWarnings(tl_latticize(apart, swaps = 30))
  set.seed(3)
  sparse <- suppressWarnings(tl_latticize(Matrix::Matrix(apart, sparse = TRUE), swaps = 30))
  expect_identical(as.matrix(sparse) == 1, dense == 1)
  expect_identical(attributes(sparse)[c("swaps", "converged", "nodes")],
                   attributes(dense)[c("swaps", "converged", "nodes")])
  # A sparse matrix must still be symmetric, and is refused by its lonely edge.
  lonely <- Matrix::sparseMatrix(i = c(1, 2, 2, 3), j = c(2, 1, 3, 1), x = 1, dims = c(3, 3))
  expect_error(tl_small_world(lonely, nrand = 1, seed = 1), "edge \\[3, 1\\] without \\[1, 3\\]")
})

test_that("an edge list is swapped as its matrix is, and comes back as a tl_graph", {
  set.seed(3)
  a <- sw_gnm(20L, 40L)
  at <- which(upper.tri(a) & a == 1L, arr.ind = TRUE)
  for (f in list(tl_rewire, tl_latticize)) {
    set.seed(6)
    from_matrix <- f(a)
    set.seed(6)
    from_edges <- f(data.frame(from = at[, 1L], to = at[, 2L]))
    expect_s3_class(from_edges, "tl_graph")
    expect_identical(as.matrix(from_edges), unname(from_matrix[, ]))
    expect_identical(attr(from_edges, "swaps"), attr(from_matrix, "swaps"))
  }
})
