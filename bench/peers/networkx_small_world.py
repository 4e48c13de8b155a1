#!/usr/bin/python3
"""NetworkX's sigma and omega on the n = 300 graph, timed.

Usage: networkx_small_world.py GRAPH_FILE [--nrand 1] [--swaps 10] [--seed 1]

What NetworkX's niter means (networkx/algorithms/smallworld.py, 2.8):
random_reference(G, niter) runs niter * m iterations, each trying up to
int(2m / (n - 1)) double-edge swaps until one is accepted, so niter is the
number of accepted swaps per edge, and every accepted swap is followed by a
local_edge_connectivity() flow computation that keeps the graph connected.
sigma(G, niter, nrand) draws nrand such references with niter; omega(G,
niter, nrand) draws nrand random references with 2 * niter and nrand
lattice references (lattice_reference, the Sporns-Zwi swaps) with niter.

Settings matched to tessaline's `swaps` swaps per edge: sigma with niter =
swaps; omega with niter = swaps / 2, so that its random references get the
same swaps per edge as sigma's (its lattice references then get half of
tessaline's, which favours NetworkX). The two calls draw their random
references separately, as a NetworkX user computing both pays for.

NetworkX spends about five minutes per random reference on 300 nodes and
1500 edges here, so the default is nrand = 1: the time per reference is what
to compare, and a figure for 100 references is that time times 100 (the
references are independent and alike, so the time is linear in nrand).
Prints one JSON document.
"""
import argparse
import json
import time

import networkx as nx


def read_graph(path):
    g = nx.Graph()
    with open(path) as f:
        n, m = (int(x) for x in f.readline().split())
        g.add_nodes_from(range(n))
        for line in f:
            i, j, _ = line.split()
            g.add_edge(int(i), int(j))
    assert g.number_of_edges() == m
    return g


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("graph")
    parser.add_argument("--nrand", type=int, default=1)
    parser.add_argument("--swaps", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    g = read_graph(args.graph)
    result = {"tool": "networkx", "version": nx.__version__, "graph": args.graph,
              "n": g.number_of_nodes(), "m": g.number_of_edges(), "nrand": args.nrand,
              "swaps_per_edge": args.swaps,
              "sigma_niter": args.swaps, "omega_niter": args.swaps // 2, "seed": args.seed}
    start = time.perf_counter()
    result["sigma"] = nx.sigma(g, niter=args.swaps, nrand=args.nrand, seed=args.seed)
    result["sigma_seconds"] = time.perf_counter() - start
    start = time.perf_counter()
    result["omega"] = nx.omega(g, niter=args.swaps // 2, nrand=args.nrand, seed=args.seed)
    result["omega_seconds"] = time.perf_counter() - start
    result["seconds"] = result["sigma_seconds"] + result["omega_seconds"]
    result["seconds_per_reference"] = result["seconds"] / args.nrand
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    main()
