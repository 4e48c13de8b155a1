#!/usr/bin/python3
"""Joins the JSON outputs of one run into markdown tables.

Usage: scaling_table.py OUT_FOLDER

Reads from OUT_FOLDER whichever of these exist:
  bench_scaling.json           tessaline (Google Benchmark's --benchmark_out)
  graph_tool.json              graph_tool_scaling.py
  graph_tool_*.json            more runs of it, for thread counts the first
                               left out (--slow)
  igraph.json, igraph_*.json   igraph_scaling.R, likewise
  igraph_small_world.json      igraph_small_world.R (with tessaline's side
                               when the package was installed)
  networkx_small_world.json    networkx_small_world.py
  tessaline_small_world_300.json  tessaline_small_world.R on the same graph

Scaling table: per graph and measure, tessaline's time at one thread and
its speed-up at each other thread count, whether every thread count wrote
the same bytes, graph-tool's time and speed-ups at the same counts, igraph's
one-thread time, and the peer / tessaline ratios (above 1: tessaline is
faster). The peers' job behind each measure: all-pairs hop distances for
the characteristic path length, all-pairs Dijkstra for the mean path
lengths and for efficiency, local clustering for clustering.
"""
import glob
import json
import os
import sys

PEER_JOB = {
    "characteristic_path_length": "hop_all_pairs",
    "mean_path_lengths": "weighted_all_pairs",
    "efficiency": "weighted_all_pairs",
    "clustering_coefficients": "local_clustering",
}
GRAPHS = ["gnp_2000_0.05", "gnp_10000_0.01", "ring_5000_k20"]


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def all_of(folder, tool):
    """TOOL.json, then TOOL_*.json (other runs filling in what it lacks), except the small-world ones."""
    paths = sorted(glob.glob(os.path.join(folder, tool + ".json")) + glob.glob(os.path.join(folder, tool + "_*.json")))
    return [load(folder, os.path.basename(p)) for p in paths if "small_world" not in p]


def tessaline_times(doc):
    """{(graph, measure): {threads: (seconds, hash)}} from Google Benchmark's JSON."""
    times = {}
    if not doc:
        return times
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for b in doc["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        graph, measure, threads = b["name"].split("/")[:3]
        seconds = b["real_time"] * unit[b.get("time_unit", "ns")]
        slot = times.setdefault((graph, measure), {})
        t = int(threads)
        if t not in slot or seconds < slot[t][0]:  # best of --benchmark_repetitions
            slot[t] = (seconds, b.get("result_hash"))
    return times


def peer_times(*docs):
    """{(graph, job): {threads: seconds}}, later documents filling in what earlier ones lack."""
    times = {}
    for doc in docs:
        for r in (doc or {}).get("records", []):
            times.setdefault((r["graph"], r["measure"]), {}).setdefault(int(r["threads"]), r["seconds"])
    return times


def fmt_s(x):
    if x is None:
        return "-"
    return f"{x:.3g}" if x < 100 else f"{x:.0f}"


def fmt_r(x):
    return "-" if x is None else f"{x:.2f}" if x < 10 else f"{x:.1f}" if x < 100 else f"{x:.0f}"


def speedups(slot, counts):
    one = slot.get(1)
    if one is None:
        return "-"
    return " / ".join(fmt_r(one / slot[t]) if t in slot else "-" for t in counts)


def scaling_table(folder):
    tl = tessaline_times(load(folder, "bench_scaling.json"))
    gt = peer_times(*all_of(folder, "graph_tool"))
    ig = peer_times(*all_of(folder, "igraph"))
    counts = sorted(({t for s in tl.values() for t in s} | {t for s in gt.values() for t in s}) - {1})
    head = " / ".join(str(t) for t in counts)
    lines = [
        f"| graph | measure | tessaline 1 thread s | tessaline speed-up at {head} | same bits | "
        f"graph-tool 1 thread s | graph-tool speed-up at {head} | igraph s | "
        f"graph-tool / tessaline at 1 / {counts[-1] if counts else 'all'} | igraph / tessaline |",
        "|---|---|---:|---:|:-:|---:|---:|---:|---:|---:|",
    ]
    seen = {g for g, _ in list(tl) + list(gt) + list(ig)}
    for graph in GRAPHS + sorted(seen - set(GRAPHS)):
        for measure, job in PEER_JOB.items():
            mine = {t: v[0] for t, v in tl.get((graph, measure), {}).items()}
            hashes = {v[1] for v in tl.get((graph, measure), {}).values()}
            theirs = gt.get((graph, job), {})
            igraph = ig.get((graph, job), {}).get(1)
            if not mine and not theirs and igraph is None:
                continue
            top = counts[-1] if counts else None
            ratio_1 = theirs[1] / mine[1] if 1 in theirs and 1 in mine else None
            ratio_top = theirs[top] / mine[top] if top in theirs and top in mine else None
            lines.append(
                f"| {graph} | {measure} | {fmt_s(mine.get(1))} | {speedups(mine, counts) if mine else '-'} | "
                f"{('yes' if len(hashes) == 1 else 'NO') if mine else '-'} | {fmt_s(theirs.get(1))} | "
                f"{speedups(theirs, counts) if theirs else '-'} | {fmt_s(igraph)} | "
                f"{fmt_r(ratio_1)} / {fmt_r(ratio_top)} | "
                f"{fmt_r(igraph / mine[1]) if igraph is not None and 1 in mine else '-'} |")
    return "\n".join(lines)


def small_world_table(folder):
    lines = []
    ig = load(folder, "igraph_small_world.json")
    if ig:
        tl = ig.get("tessaline")
        lines += [
            f"igraph job on {ig['graph']} (n = {ig['n']}, m = {ig['m']}), {ig['nrand']} references, "
            f"{ig['swaps_per_edge']} swaps per edge, one R session:",
            "",
            "| tool | workers | seconds | igraph / tessaline | sigma | omega |",
            "|---|---:|---:|---:|---:|---:|",
            f"| igraph {ig['igraph']['version']} | 1 | {fmt_s(ig['igraph']['seconds'])} | | "
            f"{ig['igraph']['sigma']:.4f} | {ig['igraph']['omega']:.4f} |",
        ]
        for run in (tl or {}).get("runs", []):
            values = tl.get("values") or {}
            lines.append(f"| tessaline {tl['version']} | {run['workers']} | {fmt_s(run['seconds'])} | "
                         f"{fmt_r(ig['igraph']['seconds'] / run['seconds'])} | "
                         f"{values.get('sigma', '-')} | {values.get('omega', '-')} |")
        if tl:
            lines.append(f"\ntessaline identical across worker counts: {tl['identical_across_workers']}")
        else:
            lines.append("\n(tessaline's tl_small_world() was not installed in that session.)")
        lines.append("")
    nx = load(folder, "networkx_small_world.json")
    if nx:
        per_ref = nx["seconds_per_reference"]
        lines += [
            f"NetworkX {nx['version']} on {os.path.basename(nx['graph'])} (n = {nx['n']}, m = {nx['m']}): "
            f"sigma(niter = {nx['sigma_niter']}, nrand = {nx['nrand']}) {fmt_s(nx['sigma_seconds'])} s, "
            f"omega(niter = {nx['omega_niter']}, nrand = {nx['nrand']}) {fmt_s(nx['omega_seconds'])} s; "
            f"{fmt_s(per_ref)} s per reference (sigma's and omega's together), "
            f"{fmt_s(per_ref * 100)} s for 100 at that rate.",
        ]
        tl = (load(folder, "tessaline_small_world_300.json") or {}).get("tessaline")
        if tl:
            for run in tl["runs"]:
                nr = load(folder, "tessaline_small_world_300.json")["nrand"]
                lines.append(f"tessaline, {nr} references, {run['workers']} worker(s): {fmt_s(run['seconds'])} s; "
                             f"NetworkX / tessaline per reference: {fmt_r(per_ref / (run['seconds'] / nr))}")
        lines.append("")
    return "\n".join(lines)


def main():
    folder = sys.argv[1]
    gt = load(folder, "graph_tool.json")
    print(f"Thread counts up to {gt['nproc'] if gt else 'nproc'}; times in seconds, best of the runs of one "
          "invocation; speed-up = one-thread time / time at that count.\n")
    print(scaling_table(folder))
    print()
    print(small_world_table(folder))


if __name__ == "__main__":
    main()
