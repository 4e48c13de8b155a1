# The nodal table is the package's own per-node functions side by side, and
# the roles follow Guimera and Amaral's boundaries.

test_that("tl_nodes puts each node's measures side by side, per network of a list", {
  counts <- karate_counts()
  club <- counts > 0
  x <- tl_nodes(club, seed = 1, weights = counts)
  p <- tl_louvain(club, seed = 1, weights = counts)
  expect_identical(x$node, colnames(club))
  expect_identical(x$degree, unname(tl_degree(club)))
  expect_identical(x$strength, unname(rowSums(counts)))
  expect_identical(x$clustering, unname(tl_clustering(club)))
  expect_identical(x$local_efficiency, as.vector(tl_local_efficiency(club)))
  expect_identical(x$betweenness, unname(tl_betweenness(club)))
  expect_identical(x$module, unname(p$membership))
  expect_identical(x$participation, unname(tl_participation(club, p$membership, weights = counts)))
  expect_identical(x$module_z, unname(tl_module_z(club, p$membership, weights = counts)))
  # A given membership, any labels: numbered by first appearance.
  halves <- rep(c("b", "a"), each = 17)
  expect_identical(tl_nodes(club, membership = halves)$module, rep(1:2, each = 17))
  both <- tl_nodes(list(club, club), seed = 1, labels = data.frame(subject = c("s1", "s2")))
  expect_identical(both$subject, rep(c("s1", "s2"), each = 34))
  expect_identical(both[35:68, -1], `rownames<-`(tl_nodes(club, seed = 1), 35:68))
  expect_error(tl_nodes(list(club), labels = data.frame(a = 1:2)), "one row per network \\(1\\)")
})

test_that("tl_hubs gives the roles of Guimera and Amaral at their boundaries", {
  nodes <- data.frame(participation = c(0, 0.05, 0.06, 0.62, 0.63, 0.80, 0.81, 0.30, 0.31, 0.75, 0.76),
                      module_z = c(rep(0, 7), rep(2.5, 4)))
  roles <- tl_hubs(nodes)
  expect_identical(roles$hub, rep(c(FALSE, TRUE), c(7, 4)))
  expect_identical(as.integer(roles$role), c(1L, 1L, 2L, 2L, 3L, 3L, 4L, 5L, 6L, 6L, 7L))
  expect_identical(levels(roles$role)[c(1, 7)], c("R1 ultra-peripheral", "R7 kinless hub"))
  expect_identical(tl_hubs(nodes, z_hub = 3)$hub, rep(FALSE, 11))
  # A network is measured first, with tl_nodes()'s arguments.
  club <- karate_counts() > 0
  expect_identical(tl_hubs(club, seed = 2), tl_hubs(tl_nodes(club, seed = 2)))
})
