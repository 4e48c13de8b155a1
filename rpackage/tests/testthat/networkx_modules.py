# Modularity and the rich club by NetworkX, for test-modules.R.
#
# usage: python3 networkx_modules.py export DIR
#        python3 networkx_modules.py measure DIR
#
# export writes DIR/named.txt, one line per graph NetworkX ships ("karate",
# "lesmis"): "id n" and its edges as "a b weight" (0-based nodes, weight 1
# where it has none). measure reads DIR/graphs.txt, one graph per line:
# "id n resolution", the module of each of the n nodes, then its edges as
# "a b weight"; and writes DIR/networkx.txt, for each graph a line "id q Q
# Q_weighted" (modularity at that resolution, without and with the
# weights) and a line "id rc phi(0) phi(1) ..." (rich_club_coefficient with
# normalized=False, by hops), numbers as repr() prints them.
import sys

import networkx as nx


def export(folder):
    with open(folder + "/named.txt", "w") as named:
        for gid, G in [("karate", nx.karate_club_graph()), ("lesmis", nx.les_miserables_graph())]:
            G = nx.convert_node_labels_to_integers(G)
            edges = " ".join("%d %d %r" % (a, b, float(d.get("weight", 1))) for a, b, d in G.edges(data=True))
            named.write("%s %d %s\n" % (gid, len(G), edges))


def measure(folder):
    with open(folder + "/networkx.txt", "w") as out, open(folder + "/graphs.txt") as graphs:
        for line in graphs:
            fields = line.split()
            gid, n, resolution = fields[0], int(fields[1]), float(fields[2])
            module = fields[3:3 + n]
            G = nx.Graph()
            G.add_nodes_from(range(n))
            for at in range(3 + n, len(fields), 3):
                G.add_edge(int(fields[at]), int(fields[at + 1]), weight=float(fields[at + 2]))
            groups = {}
            for v, c in enumerate(module):
                groups.setdefault(c, set()).add(v)
            communities = list(groups.values())
            q = nx.community.modularity(G, communities, weight=None, resolution=resolution)
            qw = nx.community.modularity(G, communities, weight="weight", resolution=resolution)
            out.write("%s q %r %r\n" % (gid, q, qw))
            rc = nx.rich_club_coefficient(G, normalized=False)
            out.write("%s rc %s\n" % (gid, " ".join(repr(float(rc[k])) for k in sorted(rc))))


{"export": export, "measure": measure}[sys.argv[1]](sys.argv[2])
