# A list of networks: one seed fixes every network's and every reference's
# stream, whatever the caller's generator; labels, areas and the summary
# follow from the per-network rows; refusals name the network.

networks <- cohort_networks(3L, c(0.2, 0.3))
labels <- data.frame(subject = rep(1:3, each = 2L), group = rep(c("a", "a", "b"), each = 2L))

test_that("the frame depends on the seed alone, not on the caller's generator, which is left as it was", {
  base <- cohort_frame(networks, labels)
  expect_identical(names(base), c("subject", "group", "density", sw_frame_columns(), sw_warning_columns()))
  expect_identical(base$density, unname(vapply(networks, attr, 0, "density")))
  expect_false(anyNA(base[c("C", "L", "E", "E_loc", "C_latt", "E_loc_rand", "sigma", "omega")]))
  kinds <- list(c("L'Ecuyer-CMRG", "Inversion", "Rejection"), c("Mersenne-Twister", "Inversion", "Rounding"),
                c("Wichmann-Hill", "Box-Muller", "Rejection"))
  old <- RNGkind()
  on.exit(suppressWarnings(RNGkind(old[[1L]], old[[2L]], old[[3L]])), add = TRUE)
  for (kind in kinds) {
    suppressWarnings(RNGkind(kind[[1L]], kind[[2L]], kind[[3L]]))
    set.seed(5)
    before <- .Random.seed
    expect_identical(cohort_frame(networks, labels), base, label = kind[[1L]])
    expect_identical(.Random.seed, before, label = kind[[1L]])
    expect_identical(RNGkind(), kind)
  }
  # A session that has not drawn yet is left so.
  suppressWarnings(RNGkind(old[[1L]], old[[2L]], old[[3L]]))
  rm(".Random.seed", envir = globalenv())
  expect_identical(cohort_frame(networks, labels), base)
  expect_false(exists(".Random.seed", envir = globalenv(), inherits = FALSE))
  expect_identical(RNGkind(), old)
})

test_that("a single network gives the bits of network 1 of a list, and each reference follows the seed scheme", {
  co <- tl_small_world(networks[c(1L, 3L)], nrand = 3, seed = 4, lattice = "none", swaps = 2)
  one <- tl_small_world(networks[[1L]], nrand = 3, seed = 4, lattice = "none", swaps = 2)
  parts <- c("sigma", "omega", "network", "random", "component")
  expect_identical(co$networks[[1L]][parts], one[parts])
  expect_false(identical(co$networks[[2L]]$random, one$random))
  # Reference 2 of network 2, rebuilt by hand: the library's stream at
  # network 2, place 2, under the six seed words of set.seed(4, kind =
  # "L'Ecuyer-CMRG"), in a batch of that reference alone.
  old <- RNGkind()
  on.exit(RNGkind(old[[1L]], old[[2L]], old[[3L]]), add = TRUE)
  set.seed(4, kind = "L'Ecuyer-CMRG")
  key <- .Random.seed[-1L]
  ends <- sw_edge_ends(networks[[3L]])
  alone <- function(network, place) {
    # swaps = 2 per edge.
    .Call(C_small_world_batch, nrow(networks[[3L]]), ends, NULL, NULL, 0, c(TRUE, FALSE), "rewire", length(ends),
          "none", 0, 0, "given", TRUE, FALSE, FALSE, FALSE, 1L, key, network, place, FALSE)$random
  }
  expect_identical(co$networks[[2L]]$random$graphs$C[[2L]], alone(2L, 2L)[[1L, "C"]])
  expect_false(identical(co$networks[[2L]]$random$graphs$C[[2L]], alone(1L, 2L)[[1L, "C"]]))
})

test_that("labels, densities and areas under the curve follow the rows, computed by hand", {
  nets <- cohort_networks(2L, c(0.3, 0.2, 0.25), n = 24L)
  co <- tl_small_world(nets, nrand = 2, seed = 3, lattice = "ring",
                       labels = data.frame(subject = rep(c("s1", "s2"), each = 3L), group = "g"))
  d <- as.data.frame(co)
  expect_identical(d$density, unname(vapply(nets, attr, 0, "density")))
  for (s in c("s1", "s2")) {
    rows <- which(d$subject == s)
    at <- rows[order(d$density[rows])]
    for (m in c("sigma", "omega", "C", "L", "C_norm", "L_norm")) {
      x <- d$density[at]
      y <- d[[m]][at]
      area <- (x[2] - x[1]) * (y[1] + y[2]) / 2 + (x[3] - x[2]) * (y[2] + y[3]) / 2
      expect_equal(d[[paste0("auc_", m)]][rows], rep(area, 3L), tolerance = 1e-14)
    }
  }
  expect_true(all(is.na(d$auc_E_norm)))
  expect_identical(d$C_norm, d$C / d$C_rand)
  expect_identical(d$sigma, vapply(co$networks, `[[`, 0, "sigma"))
  expect_identical(d$C_latt, vapply(co$networks, function(x) x$lattice$mean[["C"]], 0))

  s <- summary(co)
  expect_s3_class(s, "data.frame")
  expect_identical(s$density, sort(unique(d$density)))
  for (k in seq_len(nrow(s))) {
    rows <- d$density == s$density[[k]]
    expect_identical(s$sigma_mean[[k]], mean(d$sigma[rows]))
    expect_identical(s$omega_sd[[k]], stats::sd(d$omega[rows]))
    expect_identical(s$L_mean[[k]], mean(d$L[rows]))
    expect_identical(s$networks[[k]], 2L)
  }
  # Grouped by subject: one network per cell, so no sd.
  by_subject <- summary(co, by = "subject")
  expect_identical(nrow(by_subject), 6L)
  expect_true(all(is.na(by_subject$sigma_sd)))
  expect_output(print(co), "Small-world analysis of 6 networks")
  expect_output(print(s), "Mean and sd")
  path <- tempfile(fileext = ".pdf")
  grDevices::pdf(path)
  expect_identical(plot(co, measures = c("sigma", "omega")), co)
  expect_identical(plot(co, by = "subject"), co)
  for (band in c("sd", "se", "ci")) {
    expect_identical(plot(co, measures = c("C", "L", "C_norm"), band = band, ncol = 2, labels = c(C = "clustering"),
                          xlab = "edge density", main = "", las = 1), co)
  }
  grDevices::dev.off()
  unlink(path)

  # Default labels: the list's names, or its positions; the densities from
  # the networks' attribute, and none when some network has none.
  named <- stats::setNames(nets[1:2], c("x", "y"))
  expect_identical(tl_small_world(named, nrand = 1, seed = 1, lattice = "none")$labels,
                   data.frame(network = c("x", "y"), density = d$density[1:2]))
  bare <- lapply(unname(nets[1:2]), function(a) {
    attr(a, "density") <- NULL
    a
  })
  plain <- as.data.frame(tl_small_world(bare, nrand = 1, seed = 1, lattice = "none"))
  expect_identical(plain$network, 1:2)
  expect_false("density" %in% names(plain))
  expect_true(all(is.na(plain$auc_sigma)))
  # One network's frame has the same columns, its areas NA.
  single <- as.data.frame(co$networks[[1L]])
  expect_identical(names(single), sw_frame_columns())
  expect_identical(unlist(single[c("sigma", "C_norm")]), unlist(d[1L, c("sigma", "C_norm")]))
})

test_that("a density tl_threshold could not reach keeps the network in the group of the density asked", {
  # 16 non-zero strengths on a ring of 12 nodes: density 0.5 asks for 33
  # pairs, and the graph keeps the 16 there are (density 16/66).
  x <- matrix(0, 12L, 12L)
  ring <- cbind(1:12, c(2:12, 1L))
  x[rbind(ring, cbind(1:4, c(7:10)))] <- seq(0.2, 0.95, length.out = 16L)
  x <- pmax(x, t(x))
  nets <- suppressWarnings(tl_threshold(x, density = c(0.2, 0.5)))
  expect_identical(attr(nets[[2L]], "density"), 16 / 66)
  d <- as.data.frame(suppressWarnings(tl_small_world(nets, nrand = 2, seed = 1, lattice = "ring")))
  expect_identical(d$density, c(13 / 66, 33 / 66))
})

test_that("refusals name the argument, and the network of the list", {
  a <- networks[[1L]]
  directed <- a
  directed[1L, 2L] <- 1L
  directed[2L, 1L] <- 0L
  cases <- list(
    list(quote(tl_small_world(list(a, directed), nrand = 1)), "^network\\[\\[2\\]\\]: 'network' must be undirected"),
    list(quote(tl_small_world(list(a, matrix(0L, 3, 3)), nrand = 1)), "^network\\[\\[2\\]\\]: 'network' has no edges"),
    list(quote(tl_small_world(list(a, a), labels = data.frame(s = 1:3))),
         "'labels' must be a data frame with one row per network \\(2\\), not one of 3 rows"),
    list(quote(tl_small_world(list(a, a), labels = 1:2)), "'labels' must be a data frame .* not an object of class \"integer\""),
    list(quote(tl_small_world(list(a, a), labels = data.frame(sigma = 1:2))),
         "'labels' must not have a column named as a result column: 'sigma'"),
    list(quote(tl_small_world(a, labels = data.frame(s = 1))), "'labels' describe a list of networks"),
    list(quote(tl_small_world(list(), nrand = 1)), "'network' is an empty list"),
    list(quote(tl_small_world(list(a), references = list(random = list(matrix(1:2, 1))))),
         "'references' are one network's reference graphs"),
    list(quote(tl_small_world(list(a, a), seed = 1.5)), "'seed' must be NULL or a single whole number"),
    list(quote(tl_small_world(list(a, a), nrand = 0)), "'nrand' must be a single whole number"),
    list(quote(tl_small_world(list(a, a), swaps = -1)), "'swaps' must be a single finite number >= 0"),
    list(quote(tl_small_world(list(a, a), future.seed = TRUE)), "not 'future.seed'"),
    list(quote(summary(tl_small_world(list(a, a), nrand = 1, lattice = "none"), by = "nope")),
         "'by' must name columns of the labels"),
    list(quote(tl_small_world(list(a, a), labels = data.frame(density = c("0.1", "0.2")))),
         "'labels' column 'density' must be numeric .* not of class \"character\""),
    list(quote(tl_small_world(list(a, a), labels = data.frame(density = c(0.1, NA)))),
         "'labels' column 'density' is NA in row 2"),
    list(quote(tl_small_world(list(a, a), labels = data.frame(subject = c(1, NA)))),
         "'labels' column 'subject' is NA in row 2"),
    list(quote(tl_small_world(list(a, a, a), labels = data.frame(group = c("x", "y", "y"), density = 0.2))),
         "'labels' rows 2 and 3 have the same labels and density"),
    list(quote(plot(tl_small_world(list(a, a), nrand = 1, lattice = "none"), band = "iqr")), "'band' must be one of"),
    list(quote(plot(tl_small_world(list(a, a), nrand = 1, lattice = "none"), measures = "C_w")),
         "'measures' must be some of"))
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], label = deparse(case[[1L]]))
  # A warning names its network too.
  split <- matrix(0L, 6, 6)
  split[1, 2] <- split[2, 1] <- split[2, 3] <- split[3, 2] <- split[1, 3] <- split[3, 1] <- split[4, 5] <-
    split[5, 4] <- 1L
  expect_warning(tl_small_world(list(a, split), nrand = 1, lattice = "none", seed = 1),
                 "^network\\[\\[2\\]\\]: 'network' has 3 components")
  # Several warn once, and each is kept in the frame by its kind: a
  # disconnected network found while reading it in the session, and a
  # lattice that never reached the network's clustering found where the
  # network is analysed (on a worker, in the workers' test).
  warned <- cohort_warnings(warned_cohort())
  expect_length(warned$messages, 1L)
  expect_match(warned$messages[[1L]],
               "^3 warnings from 3 of 4 networks: disconnected 2, lattice_floored 1 .*warn_disconnected, warn_lattice_floored")
  d <- as.data.frame(warned$value)
  expect_identical(!is.na(d$warn_disconnected), c(TRUE, FALSE, FALSE, TRUE))
  expect_identical(!is.na(d$warn_lattice_floored), c(FALSE, FALSE, TRUE, FALSE))
  expect_identical(d$lattice_floored, c(FALSE, FALSE, TRUE, FALSE))
  expect_true(all(is.na(d$warn_other)))
  expect_match(d$warn_disconnected[[1L]], "^'network' has 3 components")
})

test_that("the native batch gives each reference its place's graph at any thread count and in any split", {
  a <- networks[[2L]]
  ends <- sw_edge_ends(a)
  n <- nrow(a)
  key <- sw_network_streams(8, 1L)[[1L]]$key
  set.seed(2)
  w <- list(strengths = runif(length(ends) / 2), lengths = runif(length(ends) / 2), limit = 1e9)
  batch <- function(weighted, random, places, threads = 1L, network = 1L) {
    .Call(C_small_world_batch, n, ends, weighted$strengths, weighted$lengths, 1e9, c(random == "rewire", TRUE),
          random, 64, "latticize", 300, 30, "random", TRUE, TRUE, TRUE, TRUE, threads, key, network,
          as.integer(places), FALSE)
  }
  rows <- function(got, r) lapply(got, function(m) list(m[r, ], attr(m, "edges")[[r]]))
  for (weighted in list(NULL, w)) {
    for (random in c("rewire", "gnm")) {
      whole <- batch(weighted, random, 1:5)
      for (threads in c(2L, 3L, 8L)) expect_identical(batch(weighted, random, 1:5, threads), whole)
      # Places 4 and 2 alone, in another order, are rows 4 and 2 of the whole.
      split <- batch(weighted, random, c(4L, 2L), 3L)
      expect_identical(rows(split, 1L), rows(whole, 4L))
      expect_identical(rows(split, 2L), rows(whole, 2L))
      expect_false(identical(rows(batch(weighted, random, 1:5, network = 2L), 1L), rows(whole, 1L)))
      # Each kept graph, measured again as given edges, has the batch's
      # values; the lattice's were pulled toward a ring.
      for (model in c("random", "lattice")) {
        for (r in c(1L, 5L)) {
          edges <- attr(whole[[model]], "edges")[[r]]
          again <- .Call(C_small_world_reference, n, as.vector(t(edges)), NULL, NULL, "given", 0, 0, "given", FALSE,
                         TRUE, TRUE, FALSE, 1L, 0)
          expect_identical(whole[[model]][r, c("C", "L", "E", "E_loc")], again[c("C", "L", "E", "E_loc")])
        }
      }
      expect_gt(mean(whole$lattice[, "C"]), mean(whole$random[, "C"]))
    }
  }
  # The weights ride on the edges and change no draw.
  expect_identical(batch(w, "rewire", 1:3)$random[, "C"], batch(NULL, "rewire", 1:3)$random[, "C"])
  # What the R layer never passes is refused, not crashed on.
  refused <- function(key, network, places, carries = c(FALSE, FALSE)) {
    .Call(C_small_world_batch, n, ends, NULL, NULL, 0, carries, "rewire", 1, "none", 0, 0, "given", TRUE, FALSE,
          FALSE, FALSE, 1L, key, network, places, FALSE)
  }
  cases <- list(list(list(1.5, 1L, 1L), "'key' must be an integer vector"),
                list(list(integer(0), 1L, 1L), "'key' must be an integer vector"),
                list(list(key, 0L, 1L), "'network'"),
                list(list(key, 1L, c(1L, NA)), "'places' must hold whole numbers of 1 or more, but element 2"),
                list(list(key, 1L, 0L), "'places'"),
                list(list(key, 1L, 1.5), "'places' must be an integer vector"),
                list(list(key, 1L, 1L, NA), "'carries'"))
  for (case in cases) expect_error(do.call(refused, case[[1L]]), case[[2L]])
  expect_identical(nrow(refused(key, 1L, integer(0))$random), 0L)
})
