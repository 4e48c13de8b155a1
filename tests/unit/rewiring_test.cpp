// The random generators that the small-world null models rest on: the
// uniform random graph of m edges, degree-preserving rewiring (free and
// connected) and latticization. Uniformity is checked against the full list
// of graphs that a tiny case allows, with a chi-squared test at a fixed seed.
#include "rewiring/rewiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "harness/fixtures.h"
#include "harness/swap_oracle.h"

namespace {

using tessaline::SwapCounts;

using harness::empty_graph;
using harness::filled_graph;
using harness::Graph;
using harness::SeededDraws;

bool edge(const Graph& g, int i, int j) { return i != j && g.at(i, j) == 1; }

std::vector<int> degrees(const Graph& g) {
  std::vector<int> d(g.n, 0);
  for (int i = 0; i < g.n; ++i)
    for (int j = 0; j < g.n; ++j) d[i] += edge(g, i, j);
  return d;
}

long long edge_count(const Graph& g) {
  long long m = 0;
  for (int d : degrees(g)) m += d;
  return m / 2;
}

// Symmetric with 0 or 1 off the diagonal, and the diagonal as `diagonal` says.
void expect_simple_graph(const Graph& g, const std::vector<int>& diagonal) {
  for (int i = 0; i < g.n; ++i) {
    EXPECT_EQ(g.at(i, i), diagonal[i]) << "diagonal " << i;
    for (int j = 0; j < g.n; ++j) {
      if (i == j) continue;
      ASSERT_TRUE(g.at(i, j) == 0 || g.at(i, j) == 1) << i << "," << j << " holds " << g.at(i, j);
      ASSERT_EQ(g.at(i, j), g.at(j, i)) << i << "," << j;
    }
  }
}

std::vector<int> diagonal_of(const Graph& g) {
  std::vector<int> d(g.n);
  for (int i = 0; i < g.n; ++i) d[i] = g.at(i, i);
  return d;
}

// The nodes with an edge form one component.
bool connected(const Graph& g) {
  const std::vector<int> d = degrees(g);
  std::vector<int> stack;
  std::vector<bool> seen(g.n, false);
  int linked = 0;
  for (int i = 0; i < g.n; ++i) linked += d[i] > 0;
  for (int i = 0; i < g.n && stack.empty(); ++i)
    if (d[i] > 0) stack.push_back(i), seen[i] = true;
  int reached = static_cast<int>(stack.size());
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (int w = 0; w < g.n; ++w)
      if (edge(g, u, w) && !seen[w]) seen[w] = true, ++reached, stack.push_back(w);
  }
  return reached == linked;
}

// Mean local clustering, 0 for a node of fewer than two neighbours.
double mean_clustering(const Graph& g) {
  double sum = 0;
  for (int i = 0; i < g.n; ++i) {
    std::vector<int> nb;
    for (int j = 0; j < g.n; ++j)
      if (edge(g, i, j)) nb.push_back(j);
    if (nb.size() < 2) continue;
    int closed = 0;
    for (std::size_t a = 0; a < nb.size(); ++a)
      for (std::size_t b = a + 1; b < nb.size(); ++b) closed += edge(g, nb[a], nb[b]);
    sum += 2.0 * closed / (nb.size() * (nb.size() - 1.0));
  }
  return sum / g.n;
}

bool same_edges(const Graph& a, const Graph& b) {
  for (int i = 0; i < a.n; ++i)
    for (int j = 0; j < a.n; ++j)
      if (edge(a, i, j) != edge(b, i, j)) return false;
  return true;
}

long long ring_length(const Graph& g) {
  long long total = 0;
  for (int i = 0; i < g.n; ++i)
    for (int j = i + 1; j < g.n; ++j)
      if (edge(g, i, j)) total += std::min(j - i, g.n - (j - i));
  return total;
}

Graph random_graph(int n, long long m, std::uint64_t seed) {
  Graph g = empty_graph(n);
  SeededDraws draws(seed);
  tessaline::uniform_random_graph(g.view(), m, draws);
  return g;
}

// A random tree with a few extra edges: many nodes of degree one, so free
// swaps cut pieces off often.
Graph sparse_connected_graph(int n, int extra, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  Graph g = empty_graph(n);
  for (int v = 1; v < n; ++v) g.link(v, std::uniform_int_distribution<int>(0, v - 1)(engine));
  for (int added = 0; added < extra;) {
    const int a = std::uniform_int_distribution<int>(0, n - 1)(engine);
    const int b = std::uniform_int_distribution<int>(0, n - 1)(engine);
    if (a == b || edge(g, a, b)) continue;
    g.link(a, b);
    ++added;
  }
  return g;
}

// ---- uniformity ----

// The upper triangle as bits, for graphs of up to 8 nodes.
std::uint32_t key(const Graph& g) {
  std::uint32_t bits = 0;
  int k = 0;
  for (int i = 0; i < g.n; ++i)
    for (int j = i + 1; j < g.n; ++j, ++k)
      if (edge(g, i, j)) bits |= std::uint32_t{1} << k;
  return bits;
}

Graph from_key(int n, std::uint32_t bits) {
  Graph g = empty_graph(n);
  int k = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j, ++k)
      if (bits >> k & 1) g.link(i, j);
  return g;
}

std::vector<int> degrees_of_key(int n, std::uint32_t bits) {
  std::vector<int> d(n, 0);
  int k = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j, ++k)
      if (bits >> k & 1) ++d[i], ++d[j];
  return d;
}

// Every graph on the nodes 0..n-1 with degrees `d` (the connected ones
// only, if asked), by trying every set of pairs.
std::vector<std::uint32_t> graphs_with_degrees(const std::vector<int>& d, bool connected_only) {
  const int n = static_cast<int>(d.size());
  int twice_edges = 0;
  for (int x : d) twice_edges += x;
  std::vector<std::uint32_t> found;
  for (std::uint32_t bits = 0; bits < (std::uint32_t{1} << (n * (n - 1) / 2)); ++bits) {
    if (2 * __builtin_popcount(bits) != twice_edges || degrees_of_key(n, bits) != d) continue;
    if (!connected_only || connected(from_key(n, bits))) found.push_back(bits);
  }
  return found;
}

// Critical values of the chi-squared distribution at p = 0.001, by degrees of freedom.
double chi_squared_critical(int df) {
  static const double kTable[] = {10.828, 13.816, 16.266, 18.467, 20.515, 22.458, 24.322, 26.124,
                                  27.877, 29.588, 31.264, 32.909, 34.528, 36.123, 37.697};
  return kTable[df - 1];
}

// Draws `samples` graphs and tests their frequencies against the uniform
// distribution over `expected`; a graph outside `expected` fails at once.
template <class Sample>
void expect_uniform(const std::string& label, const std::vector<std::uint32_t>& expected, int samples,
                    Sample sample) {
  ASSERT_GE(expected.size(), 2u);
  ASSERT_LE(expected.size(), 16u);
  std::map<std::uint32_t, int> seen;
  for (std::uint32_t k : expected) seen[k] = 0;
  for (int s = 0; s < samples; ++s) {
    const std::uint32_t k = sample();
    ASSERT_TRUE(seen.count(k)) << "drew a graph outside the set: " << k;
    ++seen[k];
  }
  const double mean = static_cast<double>(samples) / expected.size();
  double statistic = 0;
  for (const auto& entry : seen) statistic += (entry.second - mean) * (entry.second - mean) / mean;
  const int df = static_cast<int>(expected.size()) - 1;
  EXPECT_LT(statistic, chi_squared_critical(df)) << "chi-squared " << statistic << " on " << df << " df";
  testing::Test::RecordProperty("chi_squared " + label,
                                std::to_string(statistic) + " on " + std::to_string(df) + " df");
}

const int kSamples = 6000;
const int kRewiredSamples = 20000;

TEST(UniformRandomGraph, ExactlyMEdgesSymmetricDiagonalKept) {
  struct Case {
    int n;
    long long m;
    long long edges;
  };
  const Case cases[] = {{2, 1, 1},        {2, 0, 0},        {5, 0, 0},         {5, -3, 0},       {5, 4, 4},
                        {5, 5, 5},        {5, 6, 6},        {5, 10, 10},       {5, 11, 10},      {64, 1, 1},
                        {65, 1040, 1040}, {65, 1041, 1041}, {130, 8000, 8000}, {130, 8385, 8385}};
  for (const Case& c : cases) {
    Graph g = filled_graph(c.n, 7);
    for (int i = 0; i < c.n; ++i) g.at(i, i) = i % 3 - 1;
    const std::vector<int> diagonal = diagonal_of(g);
    SeededDraws draws(c.n * 1000 + c.m);
    tessaline::uniform_random_graph(g.view(), c.m, draws);
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", m = " + std::to_string(c.m));
    expect_simple_graph(g, diagonal);
    EXPECT_EQ(edge_count(g), c.edges);
  }
}

// The edge-list form takes the matrix form's draws and places its pairs:
// edge by edge, through the pairs left empty (more than half the pairs),
// and, past 4096 nodes, against the edge set's hash table instead of its
// pair bits. The next draw of each engine shows that both took as many.
TEST(UniformRandomGraph, EdgeListFormIsTheMatrixFormsGraph) {
  struct Case {
    int n;
    long long m;
  };
  const Case cases[] = {{0, 3},  {1, 1},  {2, 1},    {5, 0},    {5, 4},      {5, 6},
                        {5, 10}, {5, 12}, {40, 300}, {40, 700}, {130, 8000}, {4200, 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", m = " + std::to_string(c.m));
    Graph matrix = empty_graph(c.n);
    SeededDraws matrix_draws(c.n * 31 + c.m);
    tessaline::uniform_random_graph(matrix.view(), c.m, matrix_draws);
    SeededDraws list_draws(c.n * 31 + c.m);
    const tessaline::EdgeList list = tessaline::uniform_random_edges(c.n, c.m, list_draws);
    EXPECT_EQ(list.n, c.n);
    Graph listed = empty_graph(c.n);
    for (std::size_t e = 0; e + 1 < list.ends.size(); e += 2) {
      ASSERT_LT(list.ends[e], list.ends[e + 1]);
      ASSERT_EQ(listed.at(list.ends[e], list.ends[e + 1]), 0) << "a pair listed twice";
      listed.link(list.ends[e], list.ends[e + 1]);
    }
    EXPECT_TRUE(listed.adjacency == matrix.adjacency);
    EXPECT_EQ(list_draws.below(1 << 30), matrix_draws.below(1 << 30));
  }
}

// n = 4 with 2 edges is drawn edge by edge, with 4 edges through the pairs
// left empty; both sets hold 15 graphs.
TEST(UniformRandomGraph, EveryGraphOfMEdgesEquallyLikely) {
  for (const int m : {2, 4}) {
    SCOPED_TRACE("m = " + std::to_string(m));
    std::vector<std::uint32_t> expected;
    for (std::uint32_t bits = 0; bits < 64; ++bits)
      if (__builtin_popcount(bits) == m) expected.push_back(bits);
    SeededDraws draws(17 + m);
    expect_uniform("m = " + std::to_string(m), expected, kSamples, [&] {
      Graph g = filled_graph(4, 5);
      tessaline::uniform_random_graph(g.view(), m, draws);
      return key(g);
    });
  }
}

struct DegreeCase {
  std::vector<int> degrees;
  bool keep_connected;
};

// Sequences of 6 to 15 graphs. In the connected cases the free walk also
// reaches graphs that fall apart (a triangle and a separate edge, say), and
// in one a node without edges must not count as a component. Most of them
// have degrees spread enough that a sampler which draws a node and then a
// neighbour, in place of an edge, fails here.
const DegreeCase kDegreeCases[] = {
    {{2, 2, 2, 1, 1}, false},      {{4, 2, 2, 2, 1, 1}, false},    {{3, 2, 2, 1, 1, 1}, false},
    {{3, 3, 3, 3, 1, 1}, false},   {{5, 3, 3, 2, 1, 1, 1}, false}, {{2, 2, 2, 1, 1}, true},
    {{3, 2, 2, 1, 1, 1}, true},    {{3, 3, 3, 3, 1, 1}, true},     {{1, 2, 1, 0, 2, 3, 1}, true},
    {{5, 2, 2, 2, 1, 1, 1}, true}, {{4, 4, 3, 2, 1, 1, 1}, true},
};

TEST(DegreePreservingRewiring, EveryGraphWithTheDegreesEquallyLikely) {
  std::uint64_t seed = 1;
  for (const DegreeCase& c : kDegreeCases) {
    const auto expected = graphs_with_degrees(c.degrees, c.keep_connected);
    std::string label;
    for (int d : c.degrees) label += std::to_string(d);
    label += c.keep_connected ? " connected" : " free";
    SCOPED_TRACE(label);
    const int n = static_cast<int>(c.degrees.size());
    SeededDraws draws(seed++);
    expect_uniform(label, expected, kRewiredSamples, [&] {
      Graph g = from_key(n, expected.front());
      const long long swaps = 20 * edge_count(g);
      const SwapCounts counts = harness::rewire_preserving_degrees(g.view(), swaps, c.keep_connected, draws);
      EXPECT_EQ(counts.attempted, swaps);
      return key(g);
    });
  }
}

// What every run must leave, whatever the rule: the same degrees, a simple
// symmetric graph, the caller's diagonal, sane counts, and some change.
TEST(DegreePreservingRewiring, KeepsDegreesSimplicityAndDiagonal) {
  struct Case {
    std::string name;
    Graph start;
  };
  Graph messy = random_graph(40, 120, 3);
  // Entries other than 1 are no edge, and only the upper triangle is read.
  messy.at(0, 1) = 2;
  messy.at(1, 0) = 1;
  for (int i = 0; i < messy.n; ++i) messy.at(i, i) = i % 2 ? 1 : 9;
  for (int j = 0; j < messy.n; ++j)
    for (int i = j + 1; i < messy.n; ++i)
      if (messy.at(j, i) != 1) messy.at(i, j) = (i + j) % 3 ? 0 : 1;
  std::vector<Case> cases = {{"random", random_graph(60, 200, 1)},
                             {"dense", random_graph(20, 150, 2)},
                             {"sparse tree-like", sparse_connected_graph(50, 5, 4)},
                             {"upper triangle of a messy matrix", messy}};
  for (Case& c : cases) {
    Graph upper = empty_graph(c.start.n);
    for (int j = 0; j < c.start.n; ++j)
      for (int i = 0; i < j; ++i)
        if (c.start.at(i, j) == 1) upper.link(i, j);
    for (const bool latticize : {false, true}) {
      for (const bool keep_connected : {false, true}) {
        SCOPED_TRACE(c.name + (latticize ? ", latticize" : ", rewire") +
                     (keep_connected ? ", connected" : ", free"));
        Graph g = c.start;
        SeededDraws draws(99);
        const long long swaps = 10 * edge_count(upper);
        const SwapCounts counts =
            latticize ? harness::latticize_preserving_degrees(g.view(), swaps, keep_connected, draws)
                      : harness::rewire_preserving_degrees(g.view(), swaps, keep_connected, draws);
        expect_simple_graph(g, diagonal_of(c.start));
        EXPECT_EQ(degrees(g), degrees(upper));
        const bool may_run = !keep_connected || connected(upper);
        EXPECT_EQ(counts.attempted, may_run ? swaps : 0);
        EXPECT_GE(counts.accepted, 0);
        EXPECT_LE(counts.accepted, counts.attempted);
        if (may_run) {
          EXPECT_GT(counts.accepted, 0);
        }
        EXPECT_EQ(same_edges(g, upper), counts.accepted == 0);
        if (keep_connected && may_run) {
          EXPECT_TRUE(connected(g));
        }
        if (latticize && may_run) {
          EXPECT_LT(ring_length(g), ring_length(upper));
        }
      }
    }
  }
}

// On a tree with a few extra edges free swaps disconnect the graph in most
// runs; the connected mode must never return such a graph.
TEST(DegreePreservingRewiring, ConnectedModeNeverReturnsADisconnectedGraph) {
  int disconnected_when_free = 0;
  for (std::uint64_t seed = 0; seed < 60; ++seed) {
    const Graph start =
        sparse_connected_graph(30 + static_cast<int>(seed % 7), static_cast<int>(seed % 4), seed);
    const long long swaps = 1 + static_cast<long long>(seed * 37 % 400);
    for (const bool latticize : {false, true}) {
      Graph free_graph = start;
      Graph kept = start;
      SeededDraws draws(seed);
      using DenseSwaps =
          SwapCounts (*)(const tessaline::MutableAdjacencyView&, long long, bool, tessaline::UniformDraws&);
      const DenseSwaps run = latticize ? static_cast<DenseSwaps>(harness::latticize_preserving_degrees)
                                       : static_cast<DenseSwaps>(harness::rewire_preserving_degrees);
      run(free_graph.view(), swaps, false, draws);
      const SwapCounts counts = run(kept.view(), swaps, true, draws);
      disconnected_when_free += !connected(free_graph);
      EXPECT_TRUE(connected(kept)) << "seed " << seed << (latticize ? " latticize" : " rewire");
      EXPECT_EQ(counts.attempted, swaps);
      EXPECT_EQ(degrees(kept), degrees(start));
    }
  }
  EXPECT_GT(disconnected_when_free, 60);
}

TEST(DegreePreservingRewiring, ConnectedModeLeavesADisconnectedGraphAsItIs) {
  Graph g = empty_graph(6);
  g.link(0, 1);
  g.link(1, 2);
  g.link(2, 0);
  g.link(3, 4);
  const Graph start = g;
  SeededDraws draws(5);
  const SwapCounts counts = harness::rewire_preserving_degrees(g.view(), 100, true, draws);
  EXPECT_EQ(counts.attempted, 0);
  EXPECT_EQ(counts.accepted, 0);
  EXPECT_EQ(g.adjacency, start.adjacency);
}

TEST(DegreePreservingRewiring, FewerThanTwoEdgesOrNoSwaps) {
  struct Case {
    int edges;
    long long swaps;
    long long attempted;
  };
  for (const Case& c : {Case{0, 50, 50}, Case{1, 50, 50}, Case{5, 0, 0}, Case{5, -4, 0}}) {
    for (const bool keep_connected : {false, true}) {
      Graph g = empty_graph(6);
      for (int k = 0; k < c.edges; ++k) g.link(k, k + 1);
      const Graph start = g;
      SeededDraws draws(1);
      const SwapCounts counts = harness::rewire_preserving_degrees(g.view(), c.swaps, keep_connected, draws);
      EXPECT_EQ(counts.attempted, c.attempted) << c.edges << " edges, " << c.swaps << " swaps";
      EXPECT_EQ(counts.accepted, 0);
      EXPECT_EQ(g.adjacency, start.adjacency);
    }
  }
}

TEST(DegreePreservingRewiring, SameDrawsSameGraph) {
  for (const bool keep_connected : {false, true}) {
    Graph a = random_graph(80, 300, 8);
    Graph b = a;
    SeededDraws first(21);
    SeededDraws second(21);
    const SwapCounts ca = harness::rewire_preserving_degrees(a.view(), 3000, keep_connected, first);
    const SwapCounts cb = harness::rewire_preserving_degrees(b.view(), 3000, keep_connected, second);
    EXPECT_EQ(a.adjacency, b.adjacency);
    EXPECT_EQ(ca.accepted, cb.accepted);
  }
}

// The row-bits form lists the edges in the matrix form's order, so the same
// draws make the same swaps: the same counts, and the graph the matrix form
// writes, bit for bit (the diagonal aside, which the rows never hold). The
// messy matrix has an asymmetric upper triangle, which only the upper
// triangle of the rows reproduces, and a disconnected start for the
// connected mode.
TEST(DegreePreservingRewiring, RowBitsFormMakesTheSameSwapsAsTheMatrixForm) {
  Graph messy = random_graph(70, 90, 5);
  for (int j = 0; j < messy.n; ++j)
    for (int i = j + 1; i < messy.n; ++i) messy.at(i, j) = (i * j) % 5 == 0;
  const std::vector<Graph> starts = {random_graph(90, 400, 6), sparse_connected_graph(60, 8, 7),
                                     random_graph(12, 60, 8), messy, empty_graph(1)};
  std::uint64_t seed = 30;
  for (const Graph& start : starts) {
    for (const bool latticize : {false, true}) {
      for (const bool keep_connected : {false, true}) {
        SCOPED_TRACE(std::to_string(start.n) + (latticize ? " latticize" : " rewire") +
                     (keep_connected ? " connected" : " free"));
        Graph dense = start;
        tessaline::RowBits rows(tessaline::AdjacencyView(start.adjacency.data(), start.n));
        SeededDraws dense_draws(seed);
        SeededDraws row_draws(seed++);
        const long long swaps = 10 * edge_count(start) + 7;
        const SwapCounts want =
            latticize
                ? harness::latticize_preserving_degrees(dense.view(), swaps, keep_connected, dense_draws)
                : harness::rewire_preserving_degrees(dense.view(), swaps, keep_connected, dense_draws);
        const SwapCounts got =
            latticize ? tessaline::latticize_preserving_degrees(rows, swaps, keep_connected, row_draws)
                      : tessaline::rewire_preserving_degrees(rows, swaps, keep_connected, row_draws);
        EXPECT_EQ(got.attempted, want.attempted);
        EXPECT_EQ(got.accepted, want.accepted);
        EXPECT_EQ(row_draws.engine(), dense_draws.engine());
        ASSERT_EQ(rows.size(), dense.n);
        for (int i = 0; i < dense.n; ++i)
          for (int k = 0; k < dense.n; ++k)
            ASSERT_EQ(tessaline::bit_is_set(rows.row(i), k), i != k && dense.at(i, k) == 1) << i << "," << k;
      }
    }
  }
}

TEST(Latticization, RaisesClusteringOfARandomGraph) {
  for (const bool keep_connected : {false, true}) {
    Graph g = random_graph(100, 400, 12);
    ASSERT_TRUE(connected(g));
    const double before = mean_clustering(g);
    SeededDraws draws(13);
    harness::latticize_preserving_degrees(g.view(), 20 * 400, keep_connected, draws);
    const double after = mean_clustering(g);
    EXPECT_GT(after, 3 * before) << "before " << before << ", after " << after;
  }
}

}  // namespace
