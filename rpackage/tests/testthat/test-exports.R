test_that("no export masks a function of igraph, sna, network, tidygraph, base or stats", {
  ours <- getNamespaceExports("tessaline")
  expect_true(all(startsWith(ours, "tl_")))
  for (pkg in c("igraph", "sna", "network", "tidygraph", "base", "stats")) {
    if (!requireNamespace(pkg, quietly = TRUE)) next
    theirs <- if (pkg == "base") ls(baseenv(), all.names = TRUE) else getNamespaceExports(pkg)
    expect_identical(intersect(ours, theirs), character(0), label = pkg)
  }
})

test_that("the entry points are registered, and nothing is found by dynamic lookup", {
  routines <- getDLLRegisteredRoutines("tessaline")
  expect_setequal(names(routines$.C), c("Rreachable_component", "Rconnex_components", "Rcharac_path_length",
                                        "Rkfun", "Rcpfun", "Rlpfun", "Refficiencyfun", "Rregsim", "Rrandsim"))
  expect_setequal(names(routines$.Call),
                  c("ring_lattice", "random_graph",
                    "small_world_measure", "small_world_reference",
                    "small_world_generate", "small_world_batch",
                    "threshold", "resilience_edges", "degree_orders", "resilience", "edge_orders", "edge_resilience",
                    "threshold_series", "series_correlations",
                    "range_counts", "combine_ranges", "sparse_weighted",
                    "graph_build", "graph_of_matrix", "graph_live", "graph_info", "graph_measure", "limits",
                    "nbs", "propensity", "betweenness", "betweenness_orders",
                    "modules", "rich_club"))
  expect_false(getLoadedDLLs()[["tessaline"]][["dynamicLookup"]])
  # ij and reachable_component take values: not callable through .C at all.
  expect_error(.C("ij", 1L, 2L, 3L, PACKAGE = "tessaline"), "not available")
  expect_error(.C("reachable_component", 0L, 1L, 0L, 0L, 0, PACKAGE = "tessaline"), "not available")
})
