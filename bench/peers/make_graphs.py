#!/usr/bin/python3
"""Writes the graphs of the scaling and small-world benchmarks as edge lists.

Usage: make_graphs.py FOLDER

One file per graph, FOLDER/NAME.txt: a header line "n m", then m lines
"i j w", one per undirected edge, i < j, 0-based, w its length, uniform in
(0, 1] and written with repr() so that every reader gets the same double.
Every graph comes from its own random.Random(seed) (Mersenne Twister, whose
stream Python keeps from version to version), so the files are the same on
every run.

Graphs:
  gnp_2000_0.05    G(2000, 0.05)
  gnp_10000_0.01   G(10000, 0.01)
  ring_5000_k20    ring lattice, each node joined to its 10 nearest on either side
  gnm_1000_5000    G(1000, m = 5000); the file holds its largest component,
                   renumbered 0..n'-1 in ascending order of the old numbers
                   (for this seed it is the whole graph, see the header)
  ws_300_k10_p0.1  Watts-Strogatz: ring of 300 nodes, k = 10, each edge's far
                   end rewired with probability 0.1 to a uniform node that
                   makes no loop or multi-edge; the first seed from 300 on
                   whose graph is connected
"""
import os
import random
import sys
from math import floor, log


def gnp(n, p, rng):
    """G(n, p) by geometric skips over the pairs (Batagelj and Brandes 2005)."""
    edges = []
    lp = log(1.0 - p)
    v, w = 1, -1
    while v < n:
        r = rng.random()
        w = w + 1 + int(floor(log(1.0 - r) / lp))
        while w >= v and v < n:
            w -= v
            v += 1
        if v < n:
            edges.append((w, v))
    return n, edges


def gnm(n, m, rng):
    chosen = set()
    while len(chosen) < m:
        i, j = rng.randrange(n), rng.randrange(n)
        if i != j:
            chosen.add((min(i, j), max(i, j)))
    return n, sorted(chosen)


def ring(n, half):
    return n, [(min(i, (i + d) % n), max(i, (i + d) % n)) for i in range(n) for d in range(1, half + 1)]


def watts_strogatz(n, k, p, rng):
    adj = [set() for _ in range(n)]
    for i in range(n):
        for d in range(1, k // 2 + 1):
            j = (i + d) % n
            adj[i].add(j)
            adj[j].add(i)
    for d in range(1, k // 2 + 1):
        for i in range(n):
            j = (i + d) % n
            if rng.random() < p and j in adj[i]:
                u = rng.randrange(n)
                while u == i or u in adj[i]:
                    if len(adj[i]) >= n - 1:
                        break
                    u = rng.randrange(n)
                else:
                    adj[i].discard(j)
                    adj[j].discard(i)
                    adj[i].add(u)
                    adj[u].add(i)
    return n, sorted((i, j) for i in range(n) for j in adj[i] if i < j)


def components(n, edges):
    adj = [[] for _ in range(n)]
    for i, j in edges:
        adj[i].append(j)
        adj[j].append(i)
    label = [-1] * n
    sizes = []
    for s in range(n):
        if label[s] >= 0:
            continue
        label[s] = len(sizes)
        stack, size = [s], 0
        while stack:
            v = stack.pop()
            size += 1
            for u in adj[v]:
                if label[u] < 0:
                    label[u] = label[s]
                    stack.append(u)
        sizes.append(size)
    return label, sizes


def largest_component(n, edges):
    label, sizes = components(n, edges)
    keep = sizes.index(max(sizes))
    renumber = {}
    for v in range(n):
        if label[v] == keep:
            renumber[v] = len(renumber)
    return len(renumber), [(renumber[i], renumber[j]) for i, j in edges if label[i] == keep]


def write(folder, name, n, edges, seed):
    rng = random.Random(seed ^ 0x5EED)
    path = os.path.join(folder, name + ".txt")
    with open(path, "w") as out:
        out.write(f"{n} {len(edges)}\n")
        for i, j in edges:
            out.write(f"{i} {j} {1.0 - rng.random()!r}\n")  # 1 - [0, 1) is (0, 1]
    _, sizes = components(n, edges)
    print(f"{name}: n = {n}, m = {len(edges)}, components = {len(sizes)}, largest = {max(sizes)}")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(folder, "gnp_2000_0.05", *gnp(2000, 0.05, random.Random(2000)), seed=2000)
    write(folder, "gnp_10000_0.01", *gnp(10000, 0.01, random.Random(10000)), seed=10000)
    write(folder, "ring_5000_k20", *ring(5000, 10), seed=5000)
    n, edges = gnm(1000, 5000, random.Random(1000))
    write(folder, "gnm_1000_5000", *largest_component(n, edges), seed=1000)
    seed = 300
    while True:
        n, edges = watts_strogatz(300, 10, 0.1, random.Random(seed))
        if len(components(n, edges)[1]) == 1:
            break
        seed += 1
    write(folder, "ws_300_k10_p0.1", n, edges, seed=seed)


if __name__ == "__main__":
    main()
