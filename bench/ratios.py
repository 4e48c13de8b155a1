#!/usr/bin/env python3
"""Ratios of one run of tessaline_bench, read from its JSON output.

For every graph and export: tessaline's time, and how many times longer the
reference and igraph take (above 1: tessaline is faster), and tessaline's time
over the floor (one pass counting entries equal to 1) or, for the generators,
over clearing the matrix (below 2: within 2x), and the most heap a call held
at once beside n*n/8 bytes. Then the targets on
G(2000, 0.05). All figures come from the one run in the file.

A run of `make bench-threads` (benchmarks named graph/export/threads_T) gives
the scaling table instead: for every graph and threaded measure, the time at
each thread count, the speed-up over one thread and that speed-up over the
thread count (the issue asks for at least 0.7 up to 8 threads on the
all-pairs measures), beside igraph on one thread.
"""
import json
import sys
from collections import defaultdict

EXPORTS = ["Rkfun", "Rreachable_component", "Rconnex_components", "Rcpfun", "Rcharac_path_length",
           "Rlpfun", "Refficiencyfun", "Rregsim", "Rrandsim"]
GENERATORS = {"Rregsim", "Rrandsim"}
# Rlpfun stands against the same igraph call as Refficiencyfun.
IGRAPH_OF = {"Rlpfun": ("Refficiencyfun", "igraph")}


def load(path):
    with open(path) as f:
        data = json.load(f)
    times = defaultdict(dict)
    scratch = defaultdict(dict)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        graph, what, impl = b["run_name"].split("/")[:3]
        times[graph][(what, impl)] = b["real_time"] * scale[b["time_unit"]]
        if "scratch_MB" in b:
            scratch[graph][what] = b["scratch_MB"]
    return data.get("context", {}), times, scratch


def ratio(numerator, denominator):
    if numerator is None or denominator is None:
        return "-"
    return f"{numerator / denominator:.2f}"


def nodes(graph):
    return int(graph.split("_")[1])


def table(times, scratch):
    lines = ["| graph | export | tessaline ms | reference / tessaline | igraph / tessaline | tessaline / floor "
             "| scratch MB (n²/8 MB) |",
             "|---|---|---:|---:|---:|---:|---:|"]
    for graph, t in times.items():
        eighth = nodes(graph) ** 2 / 8 / 1e6
        floor = t.get(("floor", "pass"))
        clear = t.get(("clear", "pass"))
        for export in EXPORTS:
            ours = t.get((export, "tessaline"))
            if ours is None:
                continue
            igraph = t.get(IGRAPH_OF.get(export, (export, "igraph")))
            base = clear if export in GENERATORS else floor
            base_note = " (clear)" if export in GENERATORS else ""
            draws = t.get(("rand", "draws"))
            if export == "Rrandsim" and draws is not None and clear is not None:
                base_note += f"; {ours / (clear + draws):.2f} of clear + 2m rand() calls"
            held = scratch[graph].get(export)
            held = "-" if held is None else f"{held:.3f} ({eighth:.3f})"
            lines.append(f"| {graph} | {export} | {ours:.3f} | {ratio(t.get((export, 'reference')), ours)} | "
                         f"{ratio(igraph, ours)} | {ratio(ours, base)}{base_note} | {held} |")
            dijkstra = t.get((export, "igraph_dijkstra"))
            if dijkstra is not None:
                lines.append(f"| {graph} | {export} vs igraph_distances_dijkstra | | | {ratio(dijkstra, ours)} | | |")
    return lines


def targets(times):
    t = times.get("gnp_2000_0.05")
    if not t:
        return []
    lines = ["", "Targets on G(2000, 0.05), this run:", ""]

    def check(export, other_key, want, faster):
        ours, other = t.get((export, "tessaline")), t.get(other_key)
        if ours is None or other is None:
            return
        if faster:
            r, met = other / ours, other / ours >= want
            what = f"{r:.2f}x faster than igraph {other_key[1]} (target >= {want}x"
        else:
            r, met = ours / other, ours / other <= want
            what = f"{r:.2f}x the {other_key[0]} pass (target <= {want}x"
        lines.append(f"- {export}: {what}: {'met' if met else 'NOT met'})")

    def faster(export, igraph_key, want):
        check(export, igraph_key, want, True)

    def within(export, base_key, want):
        check(export, base_key, want, False)

    faster("Rcharac_path_length", ("Rcharac_path_length", "igraph"), 10)
    faster("Rcpfun", ("Rcpfun", "igraph"), 1.5)
    faster("Rlpfun", ("Refficiencyfun", "igraph"), 3)
    faster("Refficiencyfun", ("Refficiencyfun", "igraph"), 3)
    for export in ["Rconnex_components", "Rreachable_component", "Rkfun"]:
        within(export, ("floor", "pass"), 2)
    for export in ["Rregsim", "Rrandsim"]:
        within(export, ("clear", "pass"), 2)
    # Rrandsim cannot avoid its 2m draws beside the clearing: it is held to
    # 1.5x of both together.
    ours, clear, draws = t.get(("Rrandsim", "tessaline")), t.get(("clear", "pass")), t.get(("rand", "draws"))
    if None not in (ours, clear, draws):
        r = ours / (clear + draws)
        lines.append(f"- Rrandsim: {r:.2f}x the clear pass plus 2m rand() calls (target <= 1.5x: "
                     f"{'met' if r <= 1.5 else 'NOT met'})")
    return lines


THREADED = ["Rcharac_path_length", "Rlpfun", "Refficiencyfun", "Rcpfun"]


def thread_counts(times):
    counts = set()
    for t in times.values():
        for (_, impl) in t:
            if impl.startswith("threads_"):
                counts.add(int(impl[len("threads_"):]))
    return sorted(counts)


def scaling(times):
    counts = thread_counts(times)
    head = " | ".join(f"{c} thr ms (speed-up, /threads)" for c in counts)
    lines = [f"| graph | export | {head} | igraph 1 thr ms |",
             "|---|---|" + "---:|" * (len(counts) + 1)]
    for graph, t in times.items():
        for export in THREADED:
            one = t.get((export, "threads_1"))
            if one is None:
                continue
            cells = []
            for c in counts:
                ours = t.get((export, f"threads_{c}"))
                cells.append("-" if ours is None else f"{ours:.2f} ({one / ours:.2f}x, {one / ours / c:.2f})")
            igraph = t.get(IGRAPH_OF.get(export, (export, "igraph")))
            lines.append(f"| {graph} | {export} | " + " | ".join(cells) +
                         f" | {'-' if igraph is None else f'{igraph:.2f}'} |")
    return lines


def main():
    context, times, scratch = load(sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench.json")
    print(f"host {context.get('host_name', '?')}, {context.get('num_cpus', '?')} cpus, "
          f"{context.get('mhz_per_cpu', '?')} MHz, run {context.get('date', '?')}")
    if thread_counts(times):
        print("\n".join(scaling(times)))
        return
    print("\n".join(table(times, scratch) + targets(times)))


if __name__ == "__main__":
    main()
