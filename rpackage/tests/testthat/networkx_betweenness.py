# Betweenness by NetworkX, for test-betweenness.R.
#
# usage: python3 networkx_betweenness.py DIR
#
# DIR holds graphs.txt, one graph per line: "id n directed" followed by its
# edges as "a b length" (0-based nodes; length 0 for hops). Writes
# DIR/networkx.txt, one line per node, "id node v raw normalized", and per
# edge, "id edge a b raw normalized", every number as repr() prints it (17
# significant digits, read back exactly). It adds Les Miserables as NetworkX
# ships it, with 1 / weight as the length ("lesmis"), and writes its edges
# to DIR/named.txt in the format of graphs.txt.
import sys

import networkx as nx


def measure(gid, G, weighted, out):
    weight = "length" if weighted else None
    raw = nx.betweenness_centrality(G, weight=weight, normalized=False)
    norm = nx.betweenness_centrality(G, weight=weight, normalized=True)
    for v in sorted(G):
        out.write("%s node %d %r %r\n" % (gid, v, float(raw[v]), float(norm[v])))
    raw = nx.edge_betweenness_centrality(G, weight=weight, normalized=False)
    norm = nx.edge_betweenness_centrality(G, weight=weight, normalized=True)
    for (a, b) in raw:
        out.write("%s edge %d %d %r %r\n" % (gid, a, b, float(raw[(a, b)]), float(norm[(a, b)])))


def main(folder):
    with open(folder + "/graphs.txt") as f, open(folder + "/networkx.txt", "w") as out:
        for line in f:
            words = line.split()
            gid, n, directed = words[0], int(words[1]), words[2] == "1"
            G = nx.DiGraph() if directed else nx.Graph()
            G.add_nodes_from(range(n))
            weighted = False
            for k in range(3, len(words), 3):
                length = float(words[k + 2])
                weighted = weighted or length != 0.0
                G.add_edge(int(words[k]), int(words[k + 1]), length=length)
            measure(gid, G, weighted, out)
        lesmis = nx.les_miserables_graph()
        index = {name: i for i, name in enumerate(sorted(lesmis))}
        G = nx.Graph()
        G.add_nodes_from(range(len(index)))
        edges = []
        for a, b, w in lesmis.edges(data="weight"):
            G.add_edge(index[a], index[b], length=1.0 / w)
            edges.append("%d %d %r" % (index[a], index[b], 1.0 / w))
        measure("lesmis", G, True, out)
        with open(folder + "/named.txt", "w") as named:
            named.write("lesmis %d 0 %s\n" % (len(index), " ".join(edges)))


if __name__ == "__main__":
    main(sys.argv[1])
