// The reference is the oracle of the differential test, so it is held to the
// worked examples that fix the last bit, and to the sound behaviour chosen
// for the inputs where the plain steps would go wrong.
#include "reference/reference.h"

#include <cmath>
#include <vector>

#include "unit/graphs.h"

namespace {

// Undirected weighted edges, the same length both ways.
struct WeightedGraph {
  Graph graph;
  // Stored by column: the weight of (i, j) sits at i + j * n, the order in which the reference
  // takes its matrices.
  std::vector<double> weights;
};

// Each listed edge is written both ways with weight w; pairs not listed keep adjacency 0 and
// weight 0.0.
WeightedGraph weighted(int n, std::initializer_list<std::tuple<int, int, double>> edges) {
  WeightedGraph g{empty_graph(n), std::vector<double>(static_cast<std::size_t>(n) * n, 0.0)};
  for (auto [a, b, w] : edges) {
    g.graph.at(a, b) = g.graph.at(b, a) = 1;
    g.weights[a + b * n] = g.weights[b + a * n] = w;
  }
  return g;
}

std::vector<double> mean_path_lengths(const WeightedGraph& g) {
  // 99.0 is no expected answer, so an entry left unwritten by the call fails the comparison.
  std::vector<double> out(g.graph.n, 99.0);
  reference::Rlpfun(&g.graph.n, g.graph.adjacency.data(), g.weights.data(), out.data());
  return out;
}

TEST(Reference, CharacteristicPathLength) {
  // The node argument counts from 1 while the edge lists count from 0: in the directed case 3
  // names node 2, whose mean distance is 4/3. The size is passed apart from g.n, so a divisor of 0
  // can be tried, which gives infinity.
  auto cpl = [](Graph g, int node, int size) {
    double result = 99.0;
    reference::Rcharac_path_length(&node, &g.n, &size, g.adjacency.data(), &result);
    return result;
  };
  // The centre's mean is 1 and each leaf's is (1 + 2 + 2) / 3, so the average is 1.5 but for the
  // rounding of the last bit.
  EXPECT_TRUE(same_bits(cpl(star(4, 0), 1, 4), 1.5000000000000002));
  EXPECT_TRUE(same_bits(cpl(path(4), 1, 0), INFINITY));
  // A reached node that reaches nothing adds nothing: (4/3 + 1) / 4.
  EXPECT_TRUE(same_bits(cpl(directed(4, {{0, 1}, {2, 0}, {2, 3}}), 3, 4), 0.5833333333333333));
  EXPECT_TRUE(same_bits(cpl(path(3), 0, 2), -0.5));
}

TEST(Reference, Components) {
  auto components = [](Graph g, double leftover) {
    // The n labels are followed by the chosen component's label, its size and the count. The
    // leftover value shows what the call does with slots that already hold something.
    std::vector<double> result(g.n + 3, leftover);
    reference::Rconnex_components(&g.n, g.adjacency.data(), result.data());
    return result;
  };
  // All four nodes end with label 3, yet the count is 2.
  EXPECT_TRUE(same_bits(components(directed(4, {{0, 1}, {2, 0}, {2, 3}}), 0.0), {3, 3, 3, 3, 3, 4, 2}));
  // Two components of three nodes tie for the largest, and label 1 is the one reported.
  EXPECT_TRUE(same_bits(components(undirected(6, {{0, 3}, {3, 5}, {1, 2}, {2, 4}}), -1.0),
                        {1, 2, 2, 1, 2, 1, 1, 3, 2}));
  // An empty graph has no component even when slot 0 held the unlabelled mark.
  EXPECT_TRUE(same_bits(components(empty_graph(0), -1.0), {-1.0, 0.0, 0.0}));
}

TEST(Reference, Clustering) {
  Graph hub_loop = from_rows({{1, 1, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}});
  std::vector<double> clustering(4), degree(4);
  reference::Rcpfun(&hub_loop.n, hub_loop.adjacency.data(), clustering.data());
  reference::Rkfun(&hub_loop.n, hub_loop.adjacency.data(), degree.data());
  // The loop makes node 0 its own neighbour: of the 6 pairs among {0, 1, 2, 3}, 4 are linked,
  // hence 2/3. Node 3 has a single neighbour and so no pair, which is marked -1.
  EXPECT_TRUE(same_bits(clustering, {0.6666666666666666, 1.0, 1.0, -1.0}));
  EXPECT_TRUE(same_bits(degree, {4.0, 2.0, 2.0, 1.0}));
  // The pair is read below the diagonal only.
  Graph lower = from_rows({{0, 1, 1}, {0, 0, 0}, {0, 1, 0}});
  reference::Rcpfun(&lower.n, lower.adjacency.data(), clustering.data());
  EXPECT_TRUE(same_bits({clustering[0], clustering[1], clustering[2]}, {1.0, -1.0, -1.0}));
}

TEST(Reference, WeightedMeansSumFromTheFarEnd) {
  // The order of addition shows in the last bit: from node 0 to 3 the sum is 0.3 + 0.2 + 0.1 =
  // 0.6, from node 3 to 0 it is 0.1 + 0.2 + 0.3 = 0.6000000000000001.
  EXPECT_TRUE(same_bits(mean_path_lengths(weighted(4, {{0, 1, 0.1}, {1, 2, 0.2}, {2, 3, 0.3}})),
                        {0.3333333333333333, 0.26666666666666666, 0.26666666666666666, 0.46666666666666673}));
  // Nodes 0 and 5 are joined by two routes of equal nominal length, through 1 and 2 or through 3
  // and 4, so the last bit can depend on which one is followed.
  const WeightedGraph ties =
      weighted(6, {{0, 1, 0.1}, {1, 2, 0.2}, {2, 5, 0.3}, {0, 3, 0.2}, {3, 4, 0.1}, {4, 5, 0.3}});
  EXPECT_TRUE(same_bits(mean_path_lengths(ties), {0.3, 0.3, 0.38, 0.3, 0.34, 0.42000000000000004}));
  // The two links together make 120000, past the cut-off, so the end nodes do not reach each other
  // and average over the middle node alone.
  EXPECT_TRUE(same_bits(mean_path_lengths(weighted(3, {{0, 1, 60000.0}, {1, 2, 60000.0}})),
                        {60000.0, 60000.0, 60000.0}));
  // A length equal to the cut-off already counts as unreachable.
  EXPECT_TRUE(same_bits(mean_path_lengths(weighted(2, {{0, 1, 100000.0}})), {-1.0, -1.0}));
}

TEST(Reference, EfficiencyAndChainsOfNonSymmetricWeights) {
  WeightedGraph g = weighted(2, {{0, 1, 1.0}});
  g.weights[1] = 4.0;  // entry (1, 0)
  std::vector<double> mean(2), distances(4);
  double efficiency = 0.0;
  reference::Refficiencyfun(&g.graph.n, g.graph.adjacency.data(), g.weights.data(), mean.data(), &efficiency,
                            distances.data());
  // Each link is read in the direction the search took it.
  EXPECT_TRUE(same_bits(mean, {1.0, 4.0}));
  EXPECT_TRUE(same_bits(distances, {0.0, 4.0, 1.0, 0.0}));
  // (1/1 + 1/4) / 2.
  EXPECT_TRUE(same_bits(efficiency, 0.625));

  const WeightedGraph ties =
      weighted(6, {{0, 1, 0.1}, {1, 2, 0.2}, {2, 5, 0.3}, {0, 3, 0.2}, {3, 4, 0.1}, {4, 5, 0.3}});
  std::vector<double> mean6(6), distances6(36);
  reference::Refficiencyfun(&ties.graph.n, ties.graph.adjacency.data(), ties.weights.data(), mean6.data(),
                            &efficiency, distances6.data());
  EXPECT_TRUE(same_bits(efficiency, 3.9333333333333327));
  // Column 5, row 0: the distance from node 0 to node 5.
  EXPECT_TRUE(same_bits(distances6[5 * 6], 0.6000000000000001));

  int one = 1;
  int loop = 1;
  double weight = 5.0;
  reference::Refficiencyfun(&one, &loop, &weight, mean.data(), &efficiency, distances.data());
  // A single node has no pair to average over, and its loop of weight 5 does not change its
  // distance of 0 to itself.
  EXPECT_TRUE(std::isnan(efficiency));
  EXPECT_TRUE(same_bits({mean[0], distances[0]}, {-1.0, 0.0}));
}

// The fill value tells entries the call writes from those it leaves alone.
Graph ring_lattice(int n, int m, int fill) {
  Graph g{n, std::vector<int>(static_cast<std::size_t>(n) * n, fill)};
  reference::Rregsim(&n, &m, g.adjacency.data());
  return g;
}

TEST(Reference, RingLattice) {
  // Nine edges on 6 nodes: the first ring takes 6, and the other 3 go to {0, 2}, {1, 3} and {2,
  // 4}.
  EXPECT_EQ(ring_lattice(6, 9, 0).adjacency, from_rows({{0, 1, 1, 0, 0, 1},
                                                        {1, 0, 1, 1, 0, 0},
                                                        {1, 1, 0, 1, 1, 0},
                                                        {0, 1, 1, 0, 1, 0},
                                                        {0, 0, 1, 1, 0, 1},
                                                        {1, 0, 0, 0, 1, 0}})
                                                 .adjacency);
  // No edge for a request of none; the complete graph for too many; the
  // diagonal as the caller left it.
  EXPECT_EQ(ring_lattice(4, -3, 7).adjacency,
            from_rows({{7, 0, 0, 0}, {0, 7, 0, 0}, {0, 0, 7, 0}, {0, 0, 0, 7}}).adjacency);
  EXPECT_EQ(ring_lattice(4, 100, 0).adjacency,
            from_rows({{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}}).adjacency);
  EXPECT_EQ(ring_lattice(1, 1, 5).adjacency, std::vector<int>{5});
}

Graph random_graph(int n, int m, std::vector<int> draws, std::size_t* taken = nullptr) {
  Graph g = empty_graph(n);
  std::size_t next = 0;
  // Once the list is used up every draw is 0, which names only the pair {0, 0} and adds no edge,
  // so the list must hold enough draws for the edges wanted.
  reference::Rrandsim(&n, &m, g.adjacency.data(), [&] { return next < draws.size() ? draws[next++] : 0; });
  if (taken) *taken = next;
  return g;
}

TEST(Reference, RandomGraphScaling) {
  std::size_t taken = 0;
  // A draw d names node floor(d / 32767.0 * 5). The pairs come out as {0, 0}, {0, 2}, {2, 0}, {4,
  // 4} and {2, 1}; the loops and the repeat are dropped, so two edges cost ten draws.
  EXPECT_EQ(random_graph(5, 2, {0, 0, 0, 16000, 16000, 0, 32766, 26214, 13107, 13106}, &taken).adjacency,
            undirected(5, {{0, 2}, {1, 2}}).adjacency);
  EXPECT_EQ(taken, 10u);
  // Divide first: 3255 / 32767.0 * 151 falls just below 15.
  EXPECT_EQ(random_graph(151, 1, {3255, 0}).adjacency, undirected(151, {{14, 0}}).adjacency);
  // The draw 32767 scales past the last node: the pair goes, both draws with it.
  EXPECT_EQ(random_graph(5, 1, {32767, 0, 0, 32767, 0, 6554}, &taken).adjacency,
            undirected(5, {{0, 1}}).adjacency);
  EXPECT_EQ(taken, 6u);
  // Five edges are asked of 3 nodes, and the call stops at the 3 that exist.
  EXPECT_EQ(random_graph(3, 5, {0, 16383, 0, 32766, 16383, 32766}).adjacency,
            undirected(3, {{0, 1}, {0, 2}, {1, 2}}).adjacency);
}

}  // namespace
