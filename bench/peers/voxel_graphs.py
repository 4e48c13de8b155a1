#!/usr/bin/python3
"""Writes the two voxel-scale graphs of validate_voxel.R as edge lists.

Usage: voxel_graphs.py FOLDER

FOLDER/gnm.txt and FOLDER/spatial.txt: a header line "n m", then m lines
"i j", one per undirected edge, i < j, 0-based. Both have n = 100000 and
m = 10^6 (mean degree 20), from numpy's PCG64 with fixed seeds, so the files
are the same on every run with the same numpy.

  gnm      G(n, m): uniform pairs drawn in rounds, loops and repeats dropped,
           the first m distinct pairs kept.
  spatial  n points uniform in the unit cube, numbered in the order drawn (so
           at random in space); the m closest pairs are joined, i.e. every
           pair closer than the radius that gives exactly m edges (about
           0.037; the degree falls off near the faces).
"""
import os
import sys

import numpy as np

N = 100_000
M = 1_000_000


def gnm(rng):
    chosen = np.empty(0, dtype=np.int64)
    while True:
        i = rng.integers(0, N, size=M, dtype=np.int64)
        j = rng.integers(0, N, size=M, dtype=np.int64)
        keep = i != j
        lo, hi = np.minimum(i, j)[keep], np.maximum(i, j)[keep]
        keys = np.concatenate([chosen, lo * N + hi])
        # first occurrence of each key, in the order drawn
        uniq, first = np.unique(keys, return_index=True)
        first.sort()
        chosen = keys[first]
        if chosen.size >= M:
            chosen = chosen[:M]
            break
    return chosen // N, chosen % N


def spatial(rng):
    pts = rng.random((N, 3))
    # radius of a ball holding 20 neighbours on average, ignoring the faces,
    # widened so that the candidates hold more than m pairs
    r0 = 1.08 * (20.0 / (N * 4.0 / 3.0 * np.pi)) ** (1.0 / 3.0)
    cells_per_side = int(1.0 / r0)
    cell = np.minimum((pts * cells_per_side).astype(np.int64), cells_per_side - 1)
    cid = (cell[:, 0] * cells_per_side + cell[:, 1]) * cells_per_side + cell[:, 2]
    by_cell = np.argsort(cid, kind="stable")
    counts = np.bincount(cid, minlength=cells_per_side ** 3)
    start = np.concatenate([[0], np.cumsum(counts)])
    most = counts.max()
    lo_all, hi_all, d_all = [], [], []
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            for dz in (-1, 0, 1):
                nc = cell + np.array([dx, dy, dz])
                inside = np.all((nc >= 0) & (nc < cells_per_side), axis=1)
                src = np.nonzero(inside)[0]
                ncid = (nc[src, 0] * cells_per_side + nc[src, 1]) * cells_per_side + nc[src, 2]
                for k in range(most):
                    slot = start[ncid] + k
                    ok = slot < start[ncid + 1]
                    a = src[ok]
                    b = by_cell[slot[ok]]
                    up = a < b
                    a, b = a[up], b[up]
                    d = np.sqrt(((pts[a] - pts[b]) ** 2).sum(axis=1))
                    near = d < r0
                    lo_all.append(a[near])
                    hi_all.append(b[near])
                    d_all.append(d[near])
    lo = np.concatenate(lo_all)
    hi = np.concatenate(hi_all)
    d = np.concatenate(d_all)
    assert d.size > M, d.size
    keep = np.argsort(d, kind="stable")[:M]
    return lo[keep], hi[keep]


def write(path, lo, hi):
    order = np.lexsort((hi, lo))
    with open(path, "w") as f:
        f.write(f"{N} {lo.size}\n")
        np.savetxt(f, np.column_stack([lo[order], hi[order]]), fmt="%d")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "gnm.txt"), *gnm(np.random.Generator(np.random.PCG64(20261221))))
    write(os.path.join(folder, "spatial.txt"), *spatial(np.random.Generator(np.random.PCG64(20261222))))


if __name__ == "__main__":
    main()
