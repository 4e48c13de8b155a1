#!/usr/bin/python3
"""The peers' values on one edge list of voxel_graphs.py, for validate_voxel.R.

Usage: graph_tool_voxel.py FILE OUT MEASURE

MEASURE and what it writes to OUT (written as OUT.part, renamed to OUT once
complete, so that a reader polling for OUT never sees half a file) (one value a line, node order, 0-based):
  components  graph-tool's label_components: each node's component label.
  clustering  graph-tool's local_clustering: each node's coefficient, repr()
              (0 where the degree is below 2).
  hops        graph-tool's distance_histogram over all ordered pairs, on ONE
              thread (2.45 miscounts it on several): line k holds the number
              of ordered pairs at k hops (k = 0 holds 0; unreachable pairs are
              not counted).
  sources     graph-tool's shortest_distance from the sources 0, 500, 1000,
              ... (200 of them), one search each: lines "source c_1 c_2 ...",
              c_h the number of nodes h hops from the source.
  local_efficiency  NetworkX 2.x's definition of a node's local efficiency
              (local_efficiency averages it): global_efficiency of the
              subgraph induced by the node's neighbours, for 2000 nodes drawn
              with a fixed seed; lines "node value".
"""
import os
import sys
import warnings

warnings.filterwarnings("ignore")  # graph-tool warns about its missing drawing modules

import numpy as np  # noqa: E402


def read(path):
    with open(path) as f:
        n, m = (int(x) for x in f.readline().split())
    edges = np.loadtxt(path, skiprows=1, dtype=np.int64, ndmin=2)
    assert edges.shape == (m, 2)
    return n, edges


def graph_tool_graph(n, edges, threads):
    import graph_tool

    graph_tool.openmp_set_num_threads(threads)
    g = graph_tool.Graph(directed=False)
    g.add_vertex(n)
    g.add_edge_list(edges)
    return g


def main():
    path, final, measure = sys.argv[1], sys.argv[2], sys.argv[3]
    out = final + ".part"
    n, edges = read(path)
    if measure == "components":
        from graph_tool.topology import label_components

        g = graph_tool_graph(n, edges, 15)  # held: a property map of a freed graph has no array
        labels = label_components(g)[0].a
        np.savetxt(out, labels, fmt="%d")
    elif measure == "clustering":
        from graph_tool.clustering import local_clustering

        g = graph_tool_graph(n, edges, 15)
        values = local_clustering(g).a
        with open(out, "w") as f:
            f.writelines(repr(float(v)) + "\n" for v in values)
    elif measure == "hops":
        from graph_tool.stats import distance_histogram

        counts = distance_histogram(graph_tool_graph(n, edges, 1), float_count=False)[0]
        np.savetxt(out, counts, fmt="%d")
    elif measure == "sources":
        from graph_tool.topology import shortest_distance

        g = graph_tool_graph(n, edges, 15)
        with open(out, "w") as f:
            for v in range(0, n, 500):
                d = shortest_distance(g, source=g.vertex(v)).a
                d = d[(d > 0) & (d < n)].astype(np.int64)  # reached, the source itself left out
                f.write(" ".join(map(str, [v] + np.bincount(d)[1:].tolist())) + "\n")
    elif measure == "local_efficiency":
        import networkx as nx

        g = nx.Graph()
        g.add_nodes_from(range(n))
        g.add_edges_from(map(tuple, edges.tolist()))
        rng = np.random.Generator(np.random.PCG64(7))
        nodes = np.sort(rng.choice(n, size=2000, replace=False))
        with open(out, "w") as f:
            for v in nodes.tolist():
                value = nx.global_efficiency(g.subgraph(g[v]))
                f.write(f"{v} {value!r}\n")
    else:
        sys.exit(f"unknown measure {measure}")
    os.replace(out, final)


if __name__ == "__main__":
    main()
