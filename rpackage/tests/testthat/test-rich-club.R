# The rich club: phi(k) from its definition over the whole matrix, and
# phi_norm over the references tl_small_world() draws or kept.

# phi(k) for k = 0..largest degree, by counting, as Zhou and Mondragon
# define it; NA where fewer than two nodes have degree above k.
plain_rich_club <- function(adj) {
  adj <- adj != 0
  diag(adj) <- FALSE
  degree <- rowSums(adj)
  vapply(0:max(degree), function(k) {
    rich <- degree > k
    n <- sum(rich)
    if (n < 2) NA_real_ else 2 * (sum(adj[rich, rich]) / 2) / (n * (n - 1))
  }, 0)
}

adjacency_of_ends <- function(ends, n) {
  adj <- matrix(FALSE, n, n)
  adj[rbind(ends, ends[, 2:1])] <- TRUE
  adj
}

test_that("phi_norm over kept references is the same computation by hand over them", {
  club <- karate_counts() > 0
  sw <- tl_small_world(club, nrand = 6, seed = 3, keep = TRUE)
  rc <- tl_rich_club(club, references = sw$references)
  phi <- plain_rich_club(club)
  by_ref <- vapply(sw$references$random, function(e) plain_rich_club(adjacency_of_ends(e, 34)), phi)
  phi_random <- apply(by_ref, 1L, mean)
  expect_identical(rc$k, 0:(length(phi) - 1L))
  expect_identical(rc$phi, phi)
  expect_identical(rc$phi_random, phi_random)
  expect_identical(rc$phi_norm, phi / phi_random)
  # Drawn with the same seed and reference settings, they are the same references.
  expect_identical(tl_rich_club(club, nrand = 6, seed = 3), rc)
  set.seed(8)
  a <- tl_rich_club(club, nrand = 3)
  set.seed(8)
  expect_identical(tl_rich_club(club, nrand = 3), a)
})

test_that("a disconnected network is the largest component's rich club, as its references", {
  set.seed(2)
  g <- tl_random_graph(40, 70)
  g <- as.matrix(g) > 0
  expect_warning(rc <- tl_rich_club(g, nrand = 2, seed = 1), "largest")
  keep <- tl_components(g)
  largest <- keep$membership == which.max(tabulate(keep$membership))
  expect_identical(rc$phi, plain_rich_club(g[largest, largest]))
  whole <- tl_rich_club(g, nrand = 2, seed = 1, disconnected = "whole", connected = FALSE)
  expect_identical(whole$phi, plain_rich_club(g))
})
