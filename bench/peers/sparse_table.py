#!/usr/bin/python3
"""The table of one sparse_run.sh run: per graph and measure, each tool's wall
time and peak memory, and the peers' times over tessaline's.

Usage: sparse_table.py RUNS.jsonl [MORE.jsonl ...]

graph-tool's all-pairs hop histogram (distance_histogram) stands for both L
and E, the work behind each.
"""
import json
import os
import sys


def main():
    runs, stopped = [], []
    for path in sys.argv[1:]:
        with open(path) as f:
            for line in f:
                line = line.strip()
                if not line:
                    continue
                record = json.loads(line)
                (stopped if "stopped" in record else runs).append(record)
    graphs = []
    for r in runs:
        name = os.path.basename(r["graph"]).removesuffix(".txt")
        r["name"] = name
        if name not in graphs:
            graphs.append(name)
    print("| graph | measure | tessaline s (threads) | MB | igraph s (1) | MB | igraph/tessaline "
          "| graph-tool s (threads) | MB | graph-tool/tessaline |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for name in graphs:
        for measure in ["components", "degree", "clustering", "L", "E"]:
            def find(tool, m=measure):
                for r in runs:
                    if r["name"] == name and r["tool"] == tool and r["measure"] == m:
                        return r
                return None
            t = find("tessaline")
            if t is None:
                continue
            i = find("igraph")
            g = find("graph-tool", "hops" if measure in ("L", "E") else measure)
            cells = [name, measure, f"{t['seconds']:.4g} ({t['threads']})", str(t["peak_rss_mb"])]
            for peer in (i, g):
                if peer is None:
                    cells += ["", "", ""]
                    continue
                threads = "" if peer is i else f" ({peer['threads']})"
                cells += [f"{peer['seconds']:.4g}{threads}", str(peer["peak_rss_mb"]),
                          f"{peer['seconds'] / t['seconds']:.3g}"]
            print("| " + " | ".join(cells) + " |")
    for s in stopped:
        print(f"\nstopped after {s['after_seconds']} s: {s['stopped']}")


if __name__ == "__main__":
    main()
