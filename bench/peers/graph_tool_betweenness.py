#!/usr/bin/python3
"""graph-tool's betweenness on one edge list, one run per process.

Usage: graph_tool_betweenness.py FILE THREADS SOURCES

FILE: "n m" then m lines "i j" (voxel_graphs.py). The dependencies of the
sources 0 .. SOURCES - 1 (graph-tool's pivots; all nodes for 0) on every
node, unnormalised, on THREADS OpenMP threads. Prints one line of JSON with
the wall time of the call alone (reading the file is not timed) and the sum
of the values.
"""
import json
import sys
import time
import warnings

warnings.filterwarnings("ignore")  # graph-tool warns about its missing drawing modules

import numpy as np  # noqa: E402
import graph_tool  # noqa: E402
from graph_tool.centrality import betweenness  # noqa: E402


def main():
    path, threads, sources = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(path) as f:
        n, m = (int(x) for x in f.readline().split())
    edges = np.loadtxt(path, skiprows=1, dtype=np.int64, ndmin=2)
    g = graph_tool.Graph(directed=False)
    g.add_vertex(n)
    g.add_edge_list(edges)
    graph_tool.openmp_set_num_threads(threads)
    pivots = None if sources <= 0 or sources >= n else np.arange(sources, dtype=np.int64)
    start = time.perf_counter()
    vb, _ = betweenness(g, pivots=pivots, norm=False)
    seconds = time.perf_counter() - start
    print(json.dumps({"tool": "graph-tool", "graph": path, "threads": threads,
                      "sources": sources if pivots is not None else n, "seconds": seconds,
                      "sum": float(np.sum(vb.a))}))


if __name__ == "__main__":
    main()
