# tl_compare(): permutation tests over subjects, against enumerations and
# formulas written out here; the null calibration; the same p-values on any
# plan.

# A frame of subjects in two groups, each with a row per density and
# values of x drawn iid, plus shift in group "b".
compare_frame <- function(per_group, densities = c(0.1, 0.2, 0.3), shift = 0, seed = 1) {
  set.seed(seed)
  d <- expand.grid(density = densities, subject = sprintf("s%02d", seq_len(2 * per_group)), stringsAsFactors = FALSE)
  d$group <- ifelse(match(d$subject, unique(d$subject)) <= per_group, "a", "b")
  d$x <- stats::rnorm(nrow(d)) + shift * (d$group == "b")
  d
}

test_that("the table follows the formulas, and exact p-values the enumeration of relabellings by subject", {
  d <- compare_frame(3L)
  d$x[d$subject == "s02"] <- d$x[d$subject == "s02"] + 3   # a subject far out moves all its rows
  got <- tl_compare(d, "group", measures = "x", seed = 1)
  t <- as.data.frame(got)
  expect_identical(names(t), c("measure", "density", "mean_a", "sd_a", "mean_b", "sd_b", "difference", "g", "p",
                               "p_adjusted"))
  expect_identical(t$density, c(0.1, 0.2, 0.3, NA))
  expect_true(got$exact)
  expect_identical(got$relabellings, choose(6, 3))
  expect_identical(t$p_adjusted, stats::p.adjust(t$p, "BH"))
  # Each subject's value per test: its rows at each density, then its
  # trapezoidal area over them.
  subjects <- unique(d$subject)
  values <- sapply(subjects, function(s) {
    y <- d$x[d$subject == s]
    c(y, 0.1 * (y[1] + y[2]) / 2 + 0.1 * (y[2] + y[3]) / 2)
  })
  group <- c("a", "a", "a", "b", "b", "b")
  splits <- utils::combn(6, 3)
  for (k in 1:4) {
    v <- values[k, ]
    a <- v[group == "a"]
    b <- v[group == "b"]
    expect_equal(t$mean_a[[k]], mean(a), tolerance = 1e-14)
    expect_equal(t$sd_b[[k]], stats::sd(b), tolerance = 1e-14)
    expect_equal(t$difference[[k]], mean(b) - mean(a), tolerance = 1e-14)
    # Hedges' J at 4 degrees of freedom is Gamma(2) / (sqrt(2) Gamma(3/2)) = 2 / sqrt(2 pi).
    pooled <- sqrt((2 * var(a) + 2 * var(b)) / 4)
    expect_equal(t$g[[k]], 2 / sqrt(2 * pi) * (mean(b) - mean(a)) / pooled, tolerance = 1e-14)
    permuted <- apply(splits, 2L, function(first) mean(v[-first]) - mean(v[first]))
    expect_identical(t$p[[k]], mean(abs(permuted) >= abs(mean(b) - mean(a)) - 1e-12))
  }
  expect_output(print(got), "p: exact, the share of all 20 relabellings")

  # Two subjects a group: six relabellings, each with its mirror, so no p
  # falls below 2/6, even for a difference as large as can be.
  small <- compare_frame(2L, shift = 100)
  small$y <- stats::rnorm(nrow(small))
  two <- as.data.frame(tl_compare(small, "group", measures = c("x", "y"), seed = 1))
  expect_true(all(two$p >= 1 / 3))
  expect_identical(two$p[two$measure == "x"], rep(1 / 3, 4L))
  expect_true(all(abs(two$p * 6 - round(two$p * 6)) < 1e-12))
})

test_that("paired comparisons flip the signs of the within-subject differences", {
  d <- compare_frame(3L, densities = c(0.2, 0.3))
  d$group <- NULL
  pre <- transform(d, condition = "pre")
  post <- transform(d, condition = "post", x = x + c(0.5, 1, 0.2, 0.8, 1.4, -0.1))
  both <- rbind(post, pre)[sample(24L), ]   # row order does not matter
  both$condition <- factor(both$condition, c("pre", "post"))
  got <- tl_compare(both, "condition", paired = TRUE, measures = "x")
  t <- as.data.frame(got)
  expect_identical(got$relabellings, 2^6)
  diffs <- sapply(unique(d$subject), function(s) {
    y <- post$x[post$subject == s] - pre$x[pre$subject == s]
    c(y, 0.1 * (y[1] + y[2]) / 2)
  })
  signs <- as.matrix(expand.grid(rep(list(c(-1, 1)), 6L)))
  for (k in 1:3) {
    v <- diffs[k, ]
    expect_equal(t$difference[[k]], mean(v), tolerance = 1e-14)
    # J(5) = Gamma(5/2) / (sqrt(5/2) Gamma(2)).
    expect_equal(t$g[[k]], gamma(2.5) / sqrt(2.5) * mean(v) / sd(v), tolerance = 1e-14)
    expect_identical(t$p[[k]], mean(abs(signs %*% v / 6) >= abs(mean(v)) - 1e-12))
  }
  expect_output(print(got), "Paired comparison of pre and post in 6 subjects")
  expect_error(tl_compare(both[!(both$subject == "s01" & both$condition == "pre"), ], "condition", paired = TRUE,
                          measures = "x"), "paired: subject \"s01\" has rows in one condition only")
})

test_that("with no difference, random splits give p < 0.05 about 5% of the time", {
  # 1000 measures of 20 subjects (10 a group), iid under the null, one
  # call of 9999 random relabellings. Their shared relabellings make the
  # rejections slightly dependent: the count has sd about 7.2 around 50
  # (binomial 6.9, and the noise of the estimated 5% point, sd about 2.2
  # tests). [30, 72] fails a correct test with probability about 0.5%, and
  # catches a true rate of 2.5% (mean 25) or of 10% (mean 100) with
  # probability above 0.8 and 0.999.
  set.seed(7)
  values <- matrix(stats::rnorm(20 * 1000), 20)
  colnames(values) <- sprintf("m%04d", 1:1000)
  d <- data.frame(subject = 1:20, group = sample(rep(c("a", "b"), 10)), values)
  t <- as.data.frame(tl_compare(d, "group", measures = colnames(values), nperm = 9999, seed = 3))
  expect_false(t$p[[1L]] %in% c(0, NA))
  expect_true(all(abs(t$p * 10000 - round(t$p * 10000)) < 1e-9))
  rejected <- sum(t$p < 0.05)
  expect_gte(rejected, 30)
  expect_lte(rejected, 72)
})

test_that("a planted difference in a simulated cohort shows in the area of omega", {
  # Six subjects a group: the second's similarity falls with the distance
  # on a ring, so its graphs are nearer a lattice and its omega lower.
  set.seed(3)
  n <- 30
  ring <- outer(1:n, 1:n, function(i, j) pmin(abs(i - j), n - abs(i - j)))
  networks <- unlist(lapply(1:12, function(s) {
    x <- matrix(stats::runif(n * n), n)
    x <- (x + t(x)) / 2 + if (s > 6) (n / 2 - ring) / 5 else 0
    diag(x) <- 0
    tl_threshold(x, density = c(0.15, 0.25), backbone = TRUE)
  }), recursive = FALSE)
  labels <- data.frame(subject = rep(1:12, each = 2L), group = rep(c("random", "ring"), each = 12L))
  co <- suppressWarnings(tl_small_world(networks, nrand = 2, seed = 1, labels = labels, lattice_swaps = 100))
  got <- tl_compare(co, "group", seed = 1)
  t <- as.data.frame(got)
  expect_identical(unique(t$measure), c("C", "L", "C_norm", "L_norm", "sigma", "omega"))
  area <- t[t$measure == "omega" & is.na(t$density), ]
  expect_lt(area$p, 0.01)
  expect_lt(area$difference, 0)
  path <- tempfile(fileext = ".pdf")
  grDevices::pdf(path)
  expect_identical(plot(got, band = "se", ncol = 2, labels = c(omega = "Telesford's omega")), got)
  grDevices::dev.off()
  unlink(path)
})

test_that("refusals name the column; a density not every subject has is left out, a test with NA has no p", {
  d <- compare_frame(3L)
  bad_density <- transform(d, density = as.character(density))
  na_subject <- d
  na_subject$subject[[2L]] <- NA
  cases <- list(
    list(quote(tl_compare(d, "nope")), "'group' must name a column of the frame"),
    list(quote(tl_compare(d)), "'group' must name the column"),
    list(quote(tl_compare(d, "group", measures = "subject")), "'measures' must name numeric columns .*'subject'"),
    list(quote(tl_compare(d[c("subject", "group")], "group")), "none of the measures compared by default"),
    list(quote(tl_compare(bad_density, "group", measures = "x")), "'density' must be numeric .* \"character\""),
    list(quote(tl_compare(na_subject, "group", measures = "x")), "column 'subject' has NA in row 2"),
    list(quote(tl_compare(transform(d, group = ifelse(x > 1, "c", group)), "group", measures = "x")),
         "subject \"s..\" is in both groups|must hold two groups, not 3"),
    list(quote(tl_compare(transform(d, group = "a"), "group", measures = "x")), "must hold two groups, not 1"),
    list(quote(tl_compare(rbind(d, d[1L, ]), "group", measures = "x")),
         "subject \"s01\" has more than one row at density = 0.1: give the columns .* in 'by'"),
    list(quote(tl_compare(d, "group", measures = "x", nperm = 0)), "'nperm' must be a single whole number"),
    list(quote(tl_compare(d, "group", measures = "x", adjust = "none2")), "'adjust' must be one of"),
    list(quote(tl_compare(d, "group", measures = "x", future.seed = TRUE)), "not 'future.seed'"),
    list(quote(tl_compare(1:3, "group")), "'x' must be a cohort's result"))
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], label = deparse(case[[1L]]))

  gap <- d[!(d$subject == "s04" & d$density == 0.3), ]
  expect_warning(t <- as.data.frame(tl_compare(gap, "group", measures = "x", seed = 1)), "left out.*0.3")
  expect_identical(t$density, c(0.1, 0.2, NA))
  holes <- d
  holes$x[[5L]] <- NA
  expect_warning(t <- as.data.frame(tl_compare(holes, "group", measures = "x", seed = 1)), "no p for 2 tests")
  expect_identical(is.na(t$p), c(FALSE, TRUE, FALSE, TRUE))
  expect_identical(t$p_adjusted, stats::p.adjust(t$p, "BH"))
  # Per-node values: 'by' makes a test of each node.
  nodes <- merge(d, data.frame(node = 1:2))
  nodes$x <- nodes$x + nodes$node
  t <- as.data.frame(tl_compare(nodes, "group", measures = "x", by = "node", seed = 1))
  expect_identical(t$node, rep(1:2, each = 4L))
  expect_identical(t$p[t$node == 1L], as.data.frame(tl_compare(d, "group", measures = "x"))$p)
})

test_that("the same seed gives the same table sequentially and on 2 or 4 multisession workers", {
  skip_on_cran()
  d <- compare_frame(8L, shift = 0.5)
  d$y <- stats::rnorm(nrow(d))
  old <- future::plan(future::sequential)
  on.exit(future::plan(old), add = TRUE)
  state <- .Random.seed
  base <- tl_compare(d, "group", measures = c("x", "y"), nperm = 2500, seed = 5)
  expect_identical(.Random.seed, state)
  expect_false(base$exact)
  expect_false(identical(tl_compare(d, "group", measures = c("x", "y"), nperm = 2500, seed = 6)$table, base$table))
  for (workers in c(2L, 4L)) {
    future::plan(future::multisession, workers = workers)
    expect_identical(tl_compare(d, "group", measures = c("x", "y"), nperm = 2500, seed = 5)$table, base$table)
    expect_identical(tl_compare(d, "group", measures = c("x", "y"), nperm = 2500, seed = 5,
                                future.chunk.size = 1L)$table, base$table)
  }
  future::plan(future::sequential)
})
