#!/usr/bin/python3
"""graph-tool's all-pairs distances and local clustering at several thread counts.

Usage: graph_tool_scaling.py GRAPH_FOLDER [GRAPH_NAME ...] [--threads 1,2,4,8,15]
                             [--out FILE] [--slow 150] [--measures a,b]

Reads the edge lists of make_graphs.py and times, per graph and thread count
(graph_tool.openmp_set_num_threads):
  hop_all_pairs       shortest_distance(g): all-pairs hop distances, the work
                      behind a characteristic path length
  weighted_all_pairs  shortest_distance(g, weights=w): all-pairs Dijkstra over
                      the edge lengths, the work behind mean path lengths and
                      efficiency
  local_clustering    local_clustering(g)
Each figure is the best wall time of up to three runs (one run only once a
run takes more than 10 s). A measure whose one-thread run takes more than
--slow seconds runs only at one thread and at the most threads (graph-tool's
weighted all-pairs search on G(10000, 0.01): minutes per run, and it hardly
gains from threads). Prints one JSON document on stdout, or rewrites it to
--out after every figure, so that a stopped run keeps what it measured.
"""
import argparse
import json
import os
import platform
import sys
import time
import warnings

warnings.filterwarnings("ignore")  # graph-tool warns about its missing drawing modules

import numpy as np  # noqa: E402
import graph_tool  # noqa: E402
from graph_tool.clustering import local_clustering  # noqa: E402
from graph_tool.topology import shortest_distance  # noqa: E402

DEFAULT_GRAPHS = ["gnp_2000_0.05", "gnp_10000_0.01", "ring_5000_k20"]


def load(folder, name):
    path = os.path.join(folder, name + ".txt")
    with open(path) as f:
        n, m = (int(x) for x in f.readline().split())
    data = np.loadtxt(path, skiprows=1, dtype=np.float64, ndmin=2)
    g = graph_tool.Graph(directed=False)
    g.add_vertex(n)
    weight = g.new_edge_property("double")
    g.add_edge_list(data, eprops=[weight])
    assert g.num_edges() == m
    return g, weight


def best_time(run, slow=10.0, repeats=3):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
        del result
        if times[-1] > slow:
            break
    return min(times), len(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("graphs", nargs="*", default=DEFAULT_GRAPHS)
    parser.add_argument("--threads", default=f"1,2,4,8,{len(os.sched_getaffinity(0))}")
    parser.add_argument("--out")
    parser.add_argument("--slow", type=float, default=150.0)
    parser.add_argument("--measures", default="hop_all_pairs,weighted_all_pairs,local_clustering")
    args = parser.parse_args()
    threads = sorted({int(t) for t in args.threads.split(",")})
    records = []

    def emit():
        doc = json.dumps({"tool": "graph-tool", "version": graph_tool.__version__,
                          "nproc": len(os.sched_getaffinity(0)),
                          "machine": platform.processor() or platform.machine(), "records": records}, indent=1)
        if args.out:
            with open(args.out + ".part", "w") as f:
                f.write(doc)
            os.replace(args.out + ".part", args.out)
        return doc

    for name in args.graphs:
        g, weight = load(args.folder, name)
        jobs = {
            "hop_all_pairs": lambda: shortest_distance(g),
            "weighted_all_pairs": lambda: shortest_distance(g, weights=weight),
            "local_clustering": lambda: local_clustering(g),
        }
        for measure in args.measures.split(","):
            run = jobs[measure]
            for t in threads:
                one = [r["seconds"] for r in records if r["graph"] == name and r["measure"] == measure]
                if one and one[0] > args.slow and t != threads[-1]:
                    continue
                graph_tool.openmp_set_num_threads(t)
                seconds, runs = best_time(run)
                records.append({"tool": "graph-tool", "graph": name, "measure": measure, "threads": t,
                                "seconds": seconds, "runs": runs})
                print(f"graph-tool {name} {measure} threads={t}: {seconds:.4f} s (best of {runs})",
                      file=sys.stderr, flush=True)
                emit()
    if not args.out:
        print(emit())


if __name__ == "__main__":
    main()
