#include <cstdint>

#include "core/interrupt.h"
#include "generators/generators.h"

namespace tessaline {
namespace {

// Attempts between two looks at the clock: a full graph can need many times
// m attempts, each a few nanoseconds.
constexpr int kAttemptsPerPoll = 4096;

// Node index of one draw: the quotient by 32767.0 is rounded before the
// product with n, then truncated to 32 bits and narrowed to 16. The order
// matters: for n = 151 the draw 3255 gives 14, where r * n / 32767.0 gives 15.
int draw_to_index(int draw, int n) {
  const double scaled = static_cast<double>(draw) / 32767.0 * static_cast<double>(n);
  return static_cast<std::int16_t>(static_cast<std::int32_t>(scaled));
}

// The plain loop reads entry (a, b) of a cleared matrix. An off-diagonal
// entry of a cleared matrix is nonzero exactly when its pair was placed, so
// the bits of placed answer that read as the matrix would, from a table a
// sixteenth of its size that stays in cache; write_edges then leaves the
// matrix as clearing and placing would. The table is allocated before the
// first draw, so a failed allocation draws nothing and writes nothing.
//
// One body for both kinds of source, so that the two overloads take the same
// draws in the same order and place the same pairs.
template <class Draws>
void place_random_graph(const MutableAdjacencyView& adjacency, int m, Draws& draws) {
  const int n = adjacency.size();
  RowBits placed = RowBits::all_clear(n);
  InterruptPoll poll;
  int count = 0;
  for (int until_poll = kAttemptsPerPoll; count < m; --until_poll) {
    if (until_poll == 0) {
      poll.check();
      until_poll = kAttemptsPerPoll;
    }
    const int a = draw_to_index(draws(), n);
    const int b = draw_to_index(draws(), n);
    if (a == b || a >= n || b >= n) continue;
    if (bit_is_set(placed.row(a), b)) continue;
    set_bit(placed.row(a), b);
    set_bit(placed.row(b), a);
    ++count;
  }
  write_edges(adjacency, placed);
}

}  // namespace

void random_graph(const MutableAdjacencyView& adjacency, int m, FifteenBitDraws& draws) {
  place_random_graph(adjacency, m, draws);
}

// DrawSource is final, so its draws here are direct calls of the hook.
void random_graph(const MutableAdjacencyView& adjacency, int m, DrawSource& draws) {
  place_random_graph(adjacency, m, draws);
}

}  // namespace tessaline
