/*
 * Folds one bitset_levels search into hop totals through its visitor.
 */
#include "connectivity/bitset_breadth_first_search.h"

namespace tessaline {

HopTotals bitset_breadth_first_search(const RowBits& rows, int source, BitsetSearch& search) {
  HopTotals totals;
  // The source's bit is set before the first level, so it is never counted.
  bitset_levels(rows, source, search, UNREACHED_DISTANCE, [&totals](int, int hops) {
    ++totals.reached;
    totals.hop_sum += hops;
  });
  return totals;
}

}  // namespace tessaline
