#include "generators/generators.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/off_diagonal.h"
#include "core/row_bits.h"
#include "interface/tessaline.h"
#include "unit/case_table.h"
#include "unit/graphs.h"

namespace {

const int kDiagonal = 7;

// A matrix of n nodes holding 7 everywhere, so that a generator that skips an
// off-diagonal entry or writes a diagonal one shows.
Graph filled(int n) { return Graph{n, std::vector<int>(static_cast<std::size_t>(n) * n, kDiagonal)}; }

Graph complete(int n) {
  Graph g = empty_graph(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j) g.at(i, j) = 1;
  return g;
}

// The rows of the expected graph with the caller's 7s on the diagonal.
Graph with_diagonal(Graph g) {
  for (int i = 0; i < g.n; ++i) g.at(i, i) = kDiagonal;
  return g;
}

// What a generator must leave: symmetric, 0 or 1 off the diagonal, the
// caller's diagonal, and the number of edges returned (-1 if malformed).
long long checked_edge_count(Graph g) {
  long long edges = 0;
  for (int i = 0; i < g.n; ++i) {
    if (g.at(i, i) != kDiagonal) return -1;
    for (int j = i + 1; j < g.n; ++j) {
      if (g.at(i, j) != g.at(j, i) || (g.at(i, j) != 0 && g.at(i, j) != 1)) return -1;
      edges += g.at(i, j);
    }
  }
  return edges;
}

TEST(ClearOffDiagonal, ZeroesEveryEntryButTheDiagonal) {
  Graph g = filled(4);
  g.at(2, 1) = -3;
  tessaline::clear_off_diagonal(tessaline::MutableAdjacencyView(g.adjacency.data(), g.n));
  EXPECT_EQ(g.adjacency, with_diagonal(empty_graph(4)).adjacency);
}

// The worked examples of tests/cases/generators.tsv.
class RingLattice : public ::testing::TestWithParam<CaseRow> {};

TEST_P(RingLattice, ExactMatrix) {
  const CaseRow& c = GetParam();
  const int n = c.integer("n"), m = c.integer("m");
  Graph want{n, {}};
  for (double entry : c.matrix("result", n)) want.adjacency.push_back(static_cast<int>(entry));
  Graph g = filled(n);
  Rregsim(&n, &m, g.adjacency.data());
  EXPECT_EQ(g.adjacency, with_diagonal(want).adjacency);
}

INSTANTIATE_TEST_SUITE_P(Tables, RingLattice, ::testing::ValuesIn(read_cases("generators", "lattice")),
                         CaseName());

// The closed form m = q*n + r: every pair at ring distance 1..q, plus
// {j, j+q+1} for j < r. Built independently of the placement loop.
Graph closed_form_lattice(int n, int m) {
  Graph g = empty_graph(n);
  const int q = m / n, r = m % n;
  for (int j = 0; j < n; ++j) {
    for (int d = 1; d <= q; ++d) g.at(j, (j + d) % n) = g.at((j + d) % n, j) = 1;
    if (j < r) g.at(j, (j + q + 1) % n) = g.at((j + q + 1) % n, j) = 1;
  }
  return g;
}

// Large matrices are written by streaming stores, four entries at a time
// from the first 16-byte boundary of each column: at every alignment of the
// matrix and every n mod 4, with words of bits empty, sparse and full, and
// the diagonal anywhere in a group, every entry ends as the plain writer
// leaves it.
TEST(WriteEdges, StreamedMatricesMatchThePlainWriter) {
  for (const int n : {1024, 1025, 1026, 1027}) {
    tessaline::RowBits edges = tessaline::RowBits::all_clear(n);
    const auto join = [&](int a, int b) {
      tessaline::set_bit(edges.row(a), b);
      tessaline::set_bit(edges.row(b), a);
    };
    for (int a = 0; a < n; ++a) {
      join(a, (a * 7 + 3) % n == a ? (a + 1) % n : (a * 7 + 3) % n);  // sparse everywhere
    }
    for (int a = 0; a < 70; ++a)
      for (int b = a + 1; b < 70; ++b) join(a, b);  // whole words full, across a word's end
    for (const auto& values : {std::pair<int, int>{1, 0}, {5, -2}}) {
      for (int offset = 0; offset < 4; ++offset) {
        std::vector<int> storage(static_cast<std::size_t>(n) * n + 4, 9);
        int* matrix = storage.data() + offset;
        for (int k = 0; k < n; ++k) matrix[static_cast<std::size_t>(k) * n + k] = 100 + k;
        tessaline::write_edges(tessaline::MutableAdjacencyView(matrix, n), edges, values.first,
                               values.second);
        std::vector<int> want(storage.size(), 9);
        for (int col = 0; col < n; ++col) {
          for (int k = 0; k < n; ++k) {
            want[offset + static_cast<std::size_t>(col) * n + k] = k == col ? 100 + k
                                                                   : tessaline::bit_is_set(edges.row(col), k)
                                                                       ? values.first
                                                                       : values.second;
          }
        }
        ASSERT_EQ(storage, want) << "n " << n << " offset " << offset << " present " << values.first;
      }
    }
  }
}

TEST(RingLattice, ClosedFormForEveryAdmissibleRequest) {
  for (int n = 2; n <= 12; ++n) {
    for (int m = 1; m <= n * (n - 1) / 2; ++m) {
      Graph g = filled(n);
      Rregsim(&n, &m, g.adjacency.data());
      ASSERT_EQ(g.adjacency, with_diagonal(closed_form_lattice(n, m)).adjacency) << "n " << n << " m " << m;
    }
  }
}

// The edge-list form places the matrix form's pairs in its order, for every
// n and m up to the complete graph and past it (n even has a last offset of
// n/2 pairs, which is where a closed form goes wrong first).
TEST(RingLattice, EndsAreTheMatrixFormsEdgesInOrder) {
  for (int n = 0; n <= 13; ++n) {
    const int pairs = n * (n - 1) / 2;
    for (int m = -1; m <= pairs + 2; ++m) {
      Graph g = empty_graph(n);
      if (n >= 2) tessaline::ring_lattice(g.view(), m);
      const std::vector<int> ends = tessaline::ring_lattice_ends(n, m);
      Graph listed = empty_graph(n);
      for (std::size_t e = 0; e + 1 < ends.size(); e += 2) {
        ASSERT_EQ(listed.at(ends[e], ends[e + 1]), 0) << "n " << n << " m " << m << ": a pair twice";
        listed.at(ends[e], ends[e + 1]) = listed.at(ends[e + 1], ends[e]) = 1;
      }
      ASSERT_EQ(listed.adjacency, g.adjacency) << "n " << n << " m " << m;
      ASSERT_EQ(ends.size(), 2 * static_cast<std::size_t>(std::clamp(m, 0, pairs)));
    }
  }
  // Placement order: node k mod n to the node s places on, s = 1 first.
  EXPECT_EQ(tessaline::ring_lattice_ends(4, 6), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 2, 1, 3}));
}

// Below two nodes there is no pair to place: nothing is written, not even the
// single diagonal entry of n = 1.
TEST(Generators, FewerThanTwoNodesWriteNothing) {
  for (auto generate : {Rregsim, Rrandsim}) {
    for (int n : {1, 0, -1, INT_MIN}) {
      for (int m : {0, 1, 5}) {
        std::vector<int> buffer = {0, 3, 1, 0};
        generate(&n, &m, buffer.data());
        EXPECT_EQ(buffer, (std::vector<int>{0, 3, 1, 0})) << "n " << n << " m " << m;
      }
    }
  }
}

TEST(Generators, ScalarsAreOnlyRead) {
  for (auto generate : {Rregsim, Rrandsim}) {
    const int n = 4, m = 3;
    int n_copy = n, m_copy = m;
    Graph g = filled(n);
    generate(&n_copy, &m_copy, g.adjacency.data());
    EXPECT_EQ(n_copy, n);
    EXPECT_EQ(m_copy, m);
  }
}

class GeneratorShape : public ::testing::TestWithParam<CaseRow> {};

TEST_P(GeneratorShape, SymmetricZeroOneExactCountDiagonalKept) {
  const CaseRow& c = GetParam();
  const int n = c.integer("n"), m = c.integer("m");
  for (auto generate : {Rregsim, Rrandsim}) {
    Graph g = filled(n);
    generate(&n, &m, g.adjacency.data());
    EXPECT_EQ(checked_edge_count(g), c.integer("result"));
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, GeneratorShape, ::testing::ValuesIn(read_cases("generators", "edges")),
                         CaseName());

// Hands out a fixed script of draws; asking past its end throws, so a test
// also fails when the placement draws more than the script.
struct ScriptedDraws final : tessaline::FifteenBitDraws {
  explicit ScriptedDraws(std::vector<int> draws) : script(std::move(draws)) {}
  std::vector<int> script;
  std::size_t next = 0;
  int operator()() override {
    if (next == script.size()) throw std::out_of_range("draws exhausted");
    return script[next++];
  }
};

Graph place_scripted(int n, int m, ScriptedDraws& draws) {
  Graph g = filled(n);
  tessaline::random_graph(tessaline::MutableAdjacencyView(g.adjacency.data(), n), m, draws);
  return g;
}

// The scaling of a draw to a node index, quotient first, at every boundary
// for n = 5: the first draw names the row, the second (node 4, or node 0
// for row 4) the column of the one edge placed.
TEST(ScriptedRandomGraph, ScalesTheQuotientFirst) {
  const std::vector<std::pair<int, int>> n5 = {{0, 0},     {6553, 0},  {6554, 1},  {13106, 1}, {13107, 2},
                                               {19660, 2}, {19661, 3}, {26213, 3}, {26214, 4}, {32766, 4}};
  for (auto [draw, index] : n5) {
    const int other = index == 4 ? 0 : 4;
    ScriptedDraws draws({draw, other == 4 ? 32766 : 0});
    EXPECT_EQ(place_scripted(5, 1, draws).adjacency, with_diagonal(undirected(5, {{index, other}})).adjacency)
        << "draw " << draw;
  }
}

struct ScriptCase {
  const char* name;
  int m;
  std::vector<int> script;
  Graph want;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptedRandomGraph : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedRandomGraph, UsesEveryDrawAndPlacesTheseEdges) {
  const ScriptCase& c = GetParam();
  ScriptedDraws draws(c.script);
  const Graph g = place_scripted(c.want.n, c.m, draws);
  EXPECT_EQ(draws.next, c.script.size());
  EXPECT_EQ(g.adjacency, with_diagonal(c.want).adjacency);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ScriptedRandomGraph,
    ::testing::Values(
        // (0,0) equal, (0,2) placed, (2,0) existing, (4,4) equal, (2,1) placed.
        ScriptCase{"ten_draws",
                   2,
                   {0, 0, 0, 16000, 16000, 0, 32766, 26214, 13107, 13106},
                   undirected(5, {{0, 2}, {1, 2}})},
        // The draw 32767 names node 5 of 0..4: the pair goes, two fresh draws follow.
        ScriptCase{"draw_past_last_node_discarded",
                   1,
                   {32767, 0, 0, 32767, 32767, 32767, 6554, 0},
                   undirected(5, {{0, 1}})},
        // (1,0) is met again from the other side before the last pair comes.
        ScriptCase{"every_pair_drawn", 3, {0, 16384, 16384, 0, 32766, 0, 16384, 32766}, complete(3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedRandomGraph, QuotientRoundedBeforeProduct) {
  ScriptedDraws draws({3255, 0});
  const Graph g = place_scripted(151, 1, draws);
  EXPECT_EQ(g.adjacency, with_diagonal(undirected(151, {{14, 0}})).adjacency);
}

TEST(DrawSource, CoversExactlyZeroTo32767) {
  tessaline::DrawSource draw;
  std::set<int> top_bits;
  int low = tessaline::kMaxDraw, high = 0;
  for (int k = 0; k < 200000; ++k) {
    const int r = draw();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, tessaline::kMaxDraw);
    low = std::min(low, r);
    high = std::max(high, r);
    top_bits.insert(r >> 12);
  }
  EXPECT_LT(low, 16);
  EXPECT_GT(high, tessaline::kMaxDraw - 16);
  EXPECT_EQ(top_bits.size(), 8u);
}

// The library never seeds rand(): a call continues the sequence the host
// left, two draws per attempt, and a request of no edge draws nothing.
TEST(RandomGraph, ContinuesTheHostSequence) {
  const int n = 20, m = 30;
  std::srand(2024);
  ScriptedDraws recorded({});
  tessaline::DrawSource draw;
  for (int k = 0; k < 10000; ++k) recorded.script.push_back(draw());
  const Graph want = place_scripted(n, m, recorded);

  std::srand(2024);
  Graph g = filled(n);
  Rrandsim(&n, &m, g.adjacency.data());
  EXPECT_EQ(g.adjacency, want.adjacency);
  EXPECT_EQ(draw(), recorded.script[recorded.next]);

  std::srand(2024);
  const int none = 0;
  Rrandsim(&n, &none, g.adjacency.data());
  EXPECT_EQ(g.adjacency, with_diagonal(empty_graph(n)).adjacency);
  EXPECT_EQ(draw(), recorded.script[0]);

  // More pairs than there are: the complete graph at once, without a draw.
  for (const int many : {n * (n - 1) / 2 + 1, INT_MAX}) {
    std::srand(2024);
    Rrandsim(&n, &many, g.adjacency.data());
    EXPECT_EQ(g.adjacency, with_diagonal(complete(n)).adjacency);
    EXPECT_EQ(draw(), recorded.script[0]);
  }
}

TEST(RandomGraph, MoreThan32767NodesWriteNothing) {
  const int n = 32768, m = 1;
  std::vector<int> buffer = {7, 1, 0, 7};
  Rrandsim(&n, &m, buffer.data());
  EXPECT_EQ(buffer, (std::vector<int>{7, 1, 0, 7}));
}

}  // namespace
