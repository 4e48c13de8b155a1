# A small cohort for the cohort tests: subjects' similarity matrices, each
# thresholded at the given densities by tl_threshold (whose graphs carry
# attr "density"), listed subject by subject.
cohort_networks <- function(subjects, densities, n = 32L) {
  set.seed(20261221)
  unlist(lapply(seq_len(subjects), function(s) {
    x <- matrix(stats::runif(n * n), n)
    x <- (x + t(x)) / 2
    diag(x) <- 0
    tl_threshold(x, density = densities)
  }), recursive = FALSE)
}

# The analysis the plan-independence tests repeat: the tidy frame of a
# cohort with every measure, few references and a short latticization.
cohort_frame <- function(networks, labels, ...) {
  suppressWarnings(as.data.frame(tl_small_world(networks, nrand = 4, seed = 11, labels = labels,
                                                efficiency = TRUE, local_efficiency = TRUE,
                                                lattice_swaps = 200, ...)))
}
