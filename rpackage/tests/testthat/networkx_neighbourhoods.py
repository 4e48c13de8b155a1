# The neighbourhood measures by NetworkX, for test-local-efficiency.R.
#
# usage: python3 networkx_neighbourhoods.py DIR
#
# DIR holds graphs.txt, one graph per line: "id n" followed by its edges as
# "a b length strength" (0-based nodes). Writes DIR/networkx.txt, one line
# per node: "id node binary weighted clustering", and a line "id mean
# binary_mean weighted_mean" per graph, every number as repr() prints it
# (17 significant digits, read back exactly). It adds the graphs "karate",
# "lesmis" and "florentine" that NetworkX ships, with their 'weight' (1 where
# they have none) as both length and strength, and writes their edges to
# DIR/named.txt in the format of graphs.txt.
import sys

import networkx as nx


def weighted_local_efficiency(G, v):
    # Latora and Marchiori's local efficiency over edge lengths, from the
    # definition: the efficiency of the subgraph of v's neighbours, v left
    # out, by NetworkX's Dijkstra within that subgraph.
    H = G.subgraph(n for n in G[v] if n != v)
    k = len(H)
    if k < 2:
        return 0.0
    total = 0.0
    for j, lengths in nx.all_pairs_dijkstra_path_length(H, weight="length"):
        for h, d in lengths.items():
            if h != j:
                total += 1.0 / d
    return total / (k * (k - 1))


def measure(gid, G, out):
    clustering = nx.clustering(G, weight="strength")
    weighted = {v: weighted_local_efficiency(G, v) for v in G}
    for v in sorted(G):
        binary = nx.global_efficiency(G.subgraph(G[v]))
        out.write("%s %d %r %r %r\n" % (gid, v, binary, weighted[v], float(clustering[v])))
    out.write("%s mean %r %r\n" % (gid, nx.local_efficiency(G), sum(weighted.values()) / len(G)))


def main():
    folder = sys.argv[1]
    with open(folder + "/networkx.txt", "w") as out, open(folder + "/named.txt", "w") as named:
        with open(folder + "/graphs.txt") as graphs:
            for line in graphs:
                fields = line.split()
                G = nx.Graph()
                G.add_nodes_from(range(int(fields[1])))
                for at in range(2, len(fields), 4):
                    a, b = int(fields[at]), int(fields[at + 1])
                    G.add_edge(a, b, length=float(fields[at + 2]), strength=float(fields[at + 3]))
                measure(fields[0], G, out)
        for gid, G in [("karate", nx.karate_club_graph()), ("lesmis", nx.les_miserables_graph()),
                       ("florentine", nx.florentine_families_graph())]:
            G = nx.convert_node_labels_to_integers(G)
            for a, b, data in G.edges(data=True):
                data["length"] = data["strength"] = float(data.get("weight", 1))
            edges = " ".join("%d %d %r %r" % (a, b, d["length"], d["strength"]) for a, b, d in G.edges(data=True))
            named.write("%s %d %s\n" % (gid, len(G), edges))
            measure(gid, G, out)


main()
