#!/usr/bin/python3
"""graph-tool on one edge list of bench_sparse, one measure per process.

Usage: graph_tool_sparse.py FILE MEASURE THREADS [SOURCES]

FILE: "n m" then m lines "i j" (bench_sparse write). MEASURE: components
(label_components), clustering (local_clustering) or hops (distance_histogram
over all pairs, the work behind both the characteristic path length and the
unit-length efficiency; graph-tool 2.45 miscounts it on several threads, so
only its time is comparable). Prints one line of JSON with the wall time of
the call alone (reading the file is not timed). SOURCES > 0 has hops search
from that many sources drawn by graph-tool (distance_histogram's samples)
and reports its time scaled by n / SOURCES, marked "scaled_from".
"""
import json
import sys
import time
import warnings

warnings.filterwarnings("ignore")  # graph-tool warns about its missing drawing modules

import numpy as np  # noqa: E402
import graph_tool  # noqa: E402
from graph_tool.clustering import local_clustering  # noqa: E402
from graph_tool.stats import distance_histogram  # noqa: E402
from graph_tool.topology import label_components  # noqa: E402


def main():
    path, measure, threads = sys.argv[1], sys.argv[2], int(sys.argv[3])
    sources = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    with open(path) as f:
        n, m = (int(x) for x in f.readline().split())
    data = np.loadtxt(path, skiprows=1, dtype=np.int64, ndmin=2)
    g = graph_tool.Graph(directed=False)
    g.add_vertex(n)
    g.add_edge_list(data)
    assert g.num_edges() == m
    graph_tool.openmp_set_num_threads(threads)
    jobs = {
        "components": lambda: float(np.bincount(label_components(g)[0].a).max()),
        "clustering": lambda: float(local_clustering(g).a.sum()),
        "hops": lambda: float(distance_histogram(g, samples=sources if sources > 0 else None)[0].sum()),
    }
    start = time.perf_counter()
    result = jobs[measure]()
    seconds = time.perf_counter() - start
    record = {"tool": "graph-tool", "graph": path, "measure": measure, "threads": threads,
              "seconds": seconds, "result": result}
    if measure == "hops" and sources > 0:
        record["seconds"] = seconds * n / sources
        record["scaled_from"] = sources
    print(json.dumps(record))


if __name__ == "__main__":
    main()
