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

# A cohort whose networks warn: the first and last are disconnected (their
# largest component a triangle), the third is three 4-cliques in a chain,
# more clustered than its ring lattice, so omega's lattice is floored.
warned_cohort <- function() {
  split <- matrix(0L, 6, 6)
  split[cbind(c(1, 2, 1, 4), c(2, 3, 3, 5))] <- 1L
  split <- split + t(split)
  cliques <- kronecker(diag(3), matrix(1L, 4, 4)) - diag(12L)
  cliques[4, 5] <- cliques[5, 4] <- cliques[8, 9] <- cliques[9, 8] <- 1L
  tl_small_world(list(split, tl_ring_lattice(10, 20), cliques, split), nrand = 1, lattice = "ring", seed = 1)
}

# The value of expr and the messages of the warnings it gave (expr is
# evaluated under the handler, where its promise is forced).
cohort_warnings <- function(expr) {
  messages <- character(0)
  value <- withCallingHandlers(expr, warning = function(w) {
    messages[[length(messages) + 1L]] <<- conditionMessage(w)
    invokeRestart("muffleWarning")
  })
  list(value = value, messages = messages)
}
