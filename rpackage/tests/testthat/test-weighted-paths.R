raw_efficiency <- function(adj, weights) {
  n <- nrow(adj)
  native("Refficiencyfun", n, as.integer(adj), as.double(weights), mean_path_length = double(n),
         efficiency = double(1), distances = double(n * n))
}

# Worked examples of tests/cases/weighted_paths.tsv whose every node reaches
# every other, well below the native cut-off, so that no result is marked.
test_that("tl_mean_path_length and tl_efficiency give the bits of .C", {
  for (case in read_cases("weighted_paths")[c("path_1_2", "path_01_02_03", "tie_break_six")]) {
    adj <- case_adjacency(case)
    weights <- case_matrix(case$weights, case$n)
    want <- case_numbers(case$mean_path_length)
    expect_case_bits(tl_mean_path_length(adj, weights), want, case)
    e <- tl_efficiency(adj, weights)
    expect_case_bits(e$mean_path_length, want, case)
    expect_case_bits(e$efficiency, case_numbers(case$efficiency), case)
    expect_case_bits(e$distances, case_matrix(case$distances, case$n), case)
  }
})

test_that("a node that reaches nothing gives NA, an unreached pair Inf, fewer than two nodes NA", {
  expect_bits(tl_mean_path_length(with_isolated), c(1.5, 1, 1.5, NA))
  e <- tl_efficiency(with_isolated)
  expect_bits(e$distances[4, ], c(Inf, Inf, Inf, 0))
  expect_bits(e$mean_path_length, c(1.5, 1, 1.5, NA))
  raw <- raw_efficiency(with_isolated, matrix(1, 4, 4))
  expect_bits(e$efficiency, hop_count_efficiency(e$distances))
  expect_equal(e$efficiency, raw$efficiency, tolerance = 1e-12)
  expect_bits(tl_efficiency(matrix(0L, 1, 1)),
              list(distances = matrix(0, 1, 1), mean_path_length = NA_real_, efficiency = NA_real_))
  expect_bits(tl_efficiency(matrix(0L, 0, 0)),
              list(distances = matrix(0, 0, 0), mean_path_length = numeric(0), efficiency = NA_real_))
  expect_bits(tl_mean_path_length(matrix(0L, 0, 0)), numeric(0))
})

test_that("Inf is no path, zero lengths make the efficiency infinite", {
  cut <- tenths
  cut[2, 3] <- cut[3, 2] <- Inf
  e <- tl_efficiency(path4, cut)
  expect_bits(e$distances[1, ], c(0, 0.1, Inf, Inf))
  expect_bits(e$mean_path_length, c(0.1, 0.1, 0.3, 0.3))
  zero <- tenths
  zero[1, 2] <- zero[2, 1] <- 0
  expect_bits(tl_efficiency(path4, zero)$efficiency, Inf)
  expect_bits(tl_efficiency(path4, zero)$distances[1, 2], 0)
})

test_that("unit lengths are the default, and NA asks for them too", {
  # Unit lengths are written on the edges only, the rest never being read:
  # undirected, and one-way edges (the fan, a directed G(n, p)). The
  # distances and means are those of length 1.0 on every edge; the
  # efficiency is summed by hop counts, so it is the definition's sum in
  # that order, within the rounding of the search's pair-by-pair sum.
  for (adj in list(with_isolated, fan, gnp(300, 0.02, seed = 3) * upper.tri(diag(300)))) {
    ones <- matrix(1, nrow(adj), nrow(adj))
    expect_bits(tl_mean_path_length(adj), tl_mean_path_length(adj, ones))
    # The distances and means are those of the search with lengths; the
    # efficiency is the breadth-first one, summed per hop count.
    unit <- tl_efficiency(adj)
    with_ones <- tl_efficiency(adj, ones)
    expect_bits(unit[1:2], with_ones[1:2])
    expect_bits(unit$efficiency, hop_count_efficiency(with_ones$distances))
    # The two orders of the sum agree but for rounding, which the sum by
    # rows accumulates over its n * n terms.
    expect_equal(unit$efficiency, with_ones$efficiency, tolerance = 1e-12)
    expect_bits(tl_efficiency(adj, NA), unit)
  }
})

test_that("long lengths stay paths: the search has no cut-off, and other units scale exactly", {
  # 60000 + 60000 passes the native cut-off of 100000: .C sees no path.
  long <- link_lengths(3, c(1, 2, 60000), c(2, 3, 60000))
  expect_bits(native("Rlpfun", 3L, as.integer(long > 0), as.double(long), m = double(3))$m, c(6e4, 6e4, 6e4))
  expect_bits(tl_mean_path_length(long > 0, long), c(90000, 60000, 90000))
  expect_bits(tl_efficiency(long > 0, long)$distances[1, 3], 120000)
  # The same graph in other units: every result scales by the same power of
  # two, exactly.
  for (scale in 2^c(17, 40, 600)) {
    expect_bits(tl_mean_path_length(tie_break_adjacency, tie_break * scale),
                tl_mean_path_length(tie_break_adjacency, tie_break) * scale)
    e <- tl_efficiency(tie_break_adjacency, tie_break * scale)
    e1 <- tl_efficiency(tie_break_adjacency, tie_break)
    expect_bits(e$distances, e1$distances * scale)
    expect_bits(e$efficiency, e1$efficiency / scale)
  }
  # Lengths of any range, up to a ceiling at which no sum can overflow.
  wide <- link_lengths(3, c(1, 2, 1e-300), c(2, 3, 1e290))
  expect_bits(tl_efficiency(wide > 0, wide)$distances[1, ], c(0, 1e-300, 1e290))
  expect_bits(tl_efficiency(wide > 0, wide)$efficiency, 2 * (1 / 1e-300) / 6)
  huge <- link_lengths(3, c(1, 2, 1e292), c(2, 3, 1e292))
  expect_bits(tl_mean_path_length(huge > 0, huge), c(1.5e292, 1e292, 1.5e292))
  for (most in 2^c(700, 992)) {
    expect_bits(tl_mean_path_length(huge > 0, link_lengths(3, c(1, 2, most), c(2, 3, most))), c(1.5, 1, 1.5) * most)
  }
  expect_error(tl_efficiency(huge > 0, link_lengths(3, c(1, 2, 1e299), c(2, 3, 1))),
               "no finite length above 2\\^992 \\(the most a path can add up\\), but weights\\[2, 1\\] is 1e\\+299$")
  expect_error(tl_efficiency(link_lengths(2, c(1, 2, 1e-300)), "inverse"),
               "weights = \"inverse\" makes lengths above 2\\^992 .* but adj\\[2, 1\\] is 1e-300$")
})

test_that("strengths become lengths by 1 / w or -log(w)", {
  strengths <- link_lengths(4, c(1, 2, 0.5), c(2, 3, 0.25), c(3, 4, 1), c(1, 4, 0.125))
  adj <- strengths > 0
  inverse <- ifelse(adj, 1 / strengths, 0)
  neglog <- ifelse(adj, -log(strengths), 0)
  expect_bits(tl_efficiency(strengths, "inverse"), tl_efficiency(adj, inverse))
  expect_bits(tl_mean_path_length(strengths, "neglog"), tl_mean_path_length(adj, neglog))
  # A diagonal of ones, as a correlation matrix has, is left out.
  diag(strengths) <- 1
  expect_bits(tl_efficiency(strengths, "neglog"), tl_efficiency(adj, neglog))
  expect_error(tl_efficiency(replace(strengths, 2, -0.5), "inverse"),
               "weights = \"inverse\" needs strengths of 0 or more, but adj\\[2, 1\\] is -0.5$")
  expect_error(tl_efficiency(replace(strengths, 5, 1.5), "neglog"),
               "weights = \"neglog\" needs strengths from 0 to 1, but adj\\[1, 2\\] is 1.5$")
  expect_error(tl_efficiency(replace(strengths, 2, NaN), "inverse"), "adj\\[2, 1\\] is NaN$")
  # A one-way strength: the mean sums the path back over the same lengths.
  one_way <- matrix(c(0, 0, 0.5, 0), 2)
  expect_bits(tl_mean_path_length(one_way, "inverse"), c(2, NA))
})
