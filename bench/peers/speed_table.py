#!/usr/bin/python3
"""The README's speed table from one speed_run.sh run: per graph and measure,
each peer's wall time over tessaline's (above 1: tessaline is faster).

Usage: speed_table.py RUNS.jsonl

Columns: igraph (1 thread) over tessaline on 1 and on T threads, graph-tool
on 1 and on T threads over tessaline on as many. graph-tool's all-pairs hop
histogram stands for both L and E, and so does igraph's subset search where
it ran from a subset; a ratio from a time scaled from a subset of sources is
marked with *.
"""
import json
import os
import sys


def main():
    runs = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
    for r in runs:
        r["name"] = os.path.basename(r["graph"]).removesuffix(".txt")
    names = list(dict.fromkeys(r["name"] for r in runs))
    most = max(r["threads"] for r in runs if r["tool"] == "tessaline")

    def find(name, tool, measures, threads):
        for r in runs:
            if r["name"] == name and r["tool"] == tool and r["measure"] in measures and r["threads"] == threads:
                return r
        return None

    def ratio(peer, ours):
        if peer is None or ours is None:
            return "not run"
        star = "*" if "scaled_from" in peer else ""
        return f"{peer['seconds'] / ours['seconds']:.3g}{star}"

    print(f"| graph | measure | igraph(1) / tessaline(1) | igraph(1) / tessaline({most}) "
          f"| graph-tool(1) / tessaline(1) | graph-tool({most}) / tessaline({most}) "
          f"| tessaline(1) / tessaline({most}) |")
    print("|---|---|---|---|---|---|---|")
    for name in names:
        for measure in ["components", "clustering", "L", "E"]:
            one = find(name, "tessaline", [measure], 1)
            many = find(name, "tessaline", [measure], most)
            if one is None:
                continue
            hops = ["hops"] if measure in ("L", "E") else [measure]
            ig = find(name, "igraph", [measure], 1)
            if ig is None and measure == "E":
                ig = find(name, "igraph", ["L"], 1)
                ig = ig if ig is not None and "scaled_from" in ig else None
            cells = [name, measure, ratio(ig, one), ratio(ig, many),
                     ratio(find(name, "graph-tool", hops, 1), one),
                     ratio(find(name, "graph-tool", hops, most), many), ratio(one, many)]
            print("| " + " | ".join(cells) + " |")
    scaled = sorted({(r["tool"], r["scaled_from"]) for r in runs if "scaled_from" in r})
    for tool, k in scaled:
        print(f"\n* {tool}'s time from {k} sources, scaled by n / {k}.")


if __name__ == "__main__":
    main()
