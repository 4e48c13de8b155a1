#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/arc_runs.h"
#include "core/cpu_features.h"
#include "core/scratch_pool.h"
#include "node_measures/clustering_counts.h"

namespace tessaline {
namespace {

// Nodes per item of work, as in the popcount count.
constexpr int kNodesPerItem = 64;

// How many lower neighbours of a node the loop looks ahead of the one it
// intersects now, to bring that one's list into cache in time.
constexpr int kLookAhead = 8;

// A list entry is tested in about the time an AND and popcount of one word
// take, so a pair is intersected by words when its list is the longer.
constexpr int kEntriesPerWord = 1;

// Offsets are 32-bit for lists laid out from a matrix, 64-bit for a sparse
// graph; targets are read as ints either way (a sparse graph's unsigned
// targets lie below 2^31).
template <class Offset>
struct Graph {
  const Offset* begin;
  const int* target;
  const int* below;  // per node, how many of its list's entries lie below it
  const RowBits* rows;
};

// Per thread: a mark per node for the neighbours of the node at hand, and its
// own tally of links, which the call adds up once every thread is done.
struct Tally {
  std::vector<std::uint8_t> mark;
  std::vector<int> links;
};

// Triangles a < b < c through the lower neighbours of the largest node c and
// of the middle one b: a is a lower neighbour of b that is a neighbour of c.
// Each triangle is found once, at its largest node, and credited to all
// three. A pair is intersected either by walking b's lower list and testing
// c's marks, or, when b's lower list is the longer and the rows are at hand,
// by ANDing the rows of b and c below b a word at a time, crediting each bit
// left. Both count the same set of a.
// The entries of a..end marked, each credited with a link; returns how many.
__attribute__((always_inline)) inline int marked_baseline(const int* a, const int* end,
                                                          const std::uint8_t* mark, int* links) {
  int common = 0;
  for (; a != end; ++a) {
    if (mark[*a] == 0) continue;
    ++common;
    ++links[*a];
  }
  return common;
}

// The same, eight entries at a time: their marks are gathered as the four
// bytes from each mark on (mark has 3 bytes to spare at its end) and only
// the low byte kept; the rare group with a mark set credits its entries. The
// last group loads and gathers only the entries before end.
__attribute__((target("avx2"))) inline int marked_avx2(const int* a, const int* end, const std::uint8_t* mark,
                                                       int* links) {
  int common = 0;
  const __m256i low_byte = _mm256_set1_epi32(0xff);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const int* marks_as_ints = reinterpret_cast<const int*>(mark);
  for (; a < end; a += 8) {
    const __m256i in_range = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(end - a)), lane);
    const __m256i at = _mm256_maskload_epi32(a, in_range);
    const __m256i gathered =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), marks_as_ints, at, in_range, 1);
    const __m256i marks = _mm256_and_si256(gathered, low_byte);
    unsigned hits = static_cast<unsigned>(_mm256_movemask_ps(
                        _mm256_castsi256_ps(_mm256_cmpeq_epi32(marks, _mm256_setzero_si256())))) ^
                    0xffu;
    for (; hits != 0; hits &= hits - 1) {
      ++common;
      ++links[a[__builtin_ctz(hits)]];
    }
  }
  return common;
}

template <class Offset, class Marked>
__attribute__((always_inline)) inline void triangles_at(const Graph<Offset>& g, int c, Tally& tally,
                                                        Marked&& marked) {
  const int* run = g.target + g.begin[c];
  const int length = static_cast<int>(g.begin[c + 1] - g.begin[c]);
  const int lower = g.below[c];
  std::uint8_t* mark = tally.mark.data();
  int* links = tally.links.data();
  for (int p = 0; p < length; ++p) mark[run[p]] = 1;
  int at_c = 0;
  for (int p = 0; p < lower; ++p) {
    const int b = run[p];
    if (p + kLookAhead < lower) __builtin_prefetch(g.target + g.begin[run[p + kLookAhead]]);
    const int words_below = (b >> 6) + 1;
    int common = 0;
    if (g.rows == nullptr || g.below[b] < words_below * kEntriesPerWord) {
      const int* a = g.target + g.begin[b];
      common = marked(a, a + g.below[b], mark, links);
    } else {
      const std::uint64_t* row_c = g.rows->row(c);
      const std::uint64_t* row_b = g.rows->row(b);
      const int full = b >> 6;
      for (int w = 0; w <= full; ++w) {
        std::uint64_t both = row_c[w] & row_b[w];
        if (w == full) both &= (std::uint64_t{1} << (b & 63)) - 1;
        for (; both != 0; both &= both - 1) {
          ++common;
          ++links[w * 64 + __builtin_ctzll(both)];
        }
      }
    }
    links[b] += common;
    at_c += common;
  }
  links[c] += at_c;
  for (int p = 0; p < length; ++p) mark[run[p]] = 0;
}

template <class Offset>
__attribute__((target("avx2"))) void triangles_avx2(const Graph<Offset>& g, int first, int end,
                                                    Tally& tally) {
  for (int c = first; c < end; ++c) triangles_at(g, c, tally, marked_avx2);
}

template <class Offset>
void triangles_baseline(const Graph<Offset>& g, int first, int end, Tally& tally) {
  for (int c = first; c < end; ++c) triangles_at(g, c, tally, marked_baseline);
}

// In a matrix symmetric in its edges, the plain count's pair {l, j}, l < j,
// of neighbours of i is linked when entry (j, l) = 1, that is when l and j are
// joined. With no self-loop on i, neither l nor j is i, so the linked pairs of
// i are the triangles through i, each once. A self-loop on i adds i to its
// own neighbours: a pair {l, i} reads entry (i, l), which is 1 because l is a
// neighbour, and a pair {i, j} reads entry (j, i), which is 1 by symmetry, so
// every pair holding i is linked, k - 1 of them, over and above the
// triangles, where k counts i itself. The triangle walk reads only lower
// neighbours, strictly below, so loops play no part in it. The counts are
// integers, added up per node whatever the order, so any split of the nodes
// over threads gives the same links and the same quotient.
template <class Offset, class Target>
void count_triangles(const ArcRuns<Offset, Target>& lists, const RowBits* rows, double* clustering,
                     int threads, ThreadUse use) {
  const int n = lists.n;
  std::vector<int> below(static_cast<std::size_t>(n));
  const int* target = reinterpret_cast<const int*>(lists.target);
  for (int i = 0; i < n; ++i) {
    const int* run = target + lists.begin[i];
    below[i] = static_cast<int>(std::lower_bound(run, target + lists.begin[i + 1], i) - run);
  }
  const Graph<Offset> g{lists.begin, target, below.data(), rows};
  const int items = (n + kNodesPerItem - 1) / kNodesPerItem;
  // A pair of lower neighbours costs about a third of the shorter of a list
  // and a row of words.
  const double mean_degree = static_cast<double>(lists.arcs) / n;
  const double per_item =
      kNodesPerItem * mean_degree * 0.5 * std::min(mean_degree, static_cast<double>(words_for(n))) / 3.0;
  const int wanted = threads == 1 ? 1 : threads_worth_starting(threads, items, per_item, use);
  // A thread's tally: n links and n + 3 marks. A thread that cannot get
  // one leaves its nodes to the others; the links are integers, added up
  // per node whatever thread counted them.
  ScratchPool<Tally> pool(wanted, [n] {
    return Tally{std::vector<std::uint8_t>(static_cast<std::size_t>(n) + 3, 0),
                 std::vector<int>(static_cast<std::size_t>(n), 0)};
  });
  const auto run = n >= 256 && has_avx2() ? triangles_avx2<Offset> : triangles_baseline<Offset>;
  parallel_for(
      pool.size(), items, [&pool] { return pool.take(); },
      [&](int item, Tally* tally) {
        const int first = item * kNodesPerItem;
        run(g, first, std::min(first + kNodesPerItem, n), *tally);
      });
  for (int i = 0; i < n; ++i) {
    int total = 0;
    for (int t = 0; t < pool.size(); ++t) total += pool.at(t).links[i];
    const int k = lists.degree(i);
    const bool loop = below[i] < k && target[lists.begin[i] + below[i]] == i;
    if (loop) total += k - 1;
    clustering[i] = clustering_coefficient(k, total);
  }
}

}  // namespace

void triangle_clustering(const AdjacencyLists& lists, const RowBits* rows, double* clustering, int threads,
                         ThreadUse use) {
  count_triangles(arc_runs(lists), rows, clustering, threads, use);
}

void triangle_clustering(const SparseGraph& graph, double* clustering, int threads, ThreadUse use) {
  count_triangles(arc_runs(graph), nullptr, clustering, threads, use);
}

}  // namespace tessaline
