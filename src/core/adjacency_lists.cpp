#include "core/adjacency_lists.h"

namespace tessaline {
namespace {

// Sizes the arrays once from the popcounts of the kept rows, then lays out
// each kept row's set bits in ascending order.
template <class Keep, class OnArc>
void lay_out(const RowBits& rows, Keep&& keep, AdjacencyLists& lists, OnArc&& on_arc) {
  const int n = rows.size();
  lists.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  std::size_t arcs = 0;
  for (int u = 0; u < n; ++u)
    if (keep(u)) arcs += set_bit_count(rows.row(u), rows.words());
  lists.target.reserve(arcs);
  on_arc.reserve(arcs);
  for (int u = 0; u < n; ++u) {
    if (keep(u))
      for_each_set_bit(rows.row(u), rows.words(), [&](int k) {
        lists.target.push_back(k);
        on_arc(u, k);
      });
    lists.begin[static_cast<std::size_t>(u) + 1] = static_cast<int>(lists.target.size());
  }
}

struct NoWeights {
  void reserve(std::size_t) {}
  void operator()(int, int) {}
};

struct Weights {
  void reserve(std::size_t arcs) { weight.reserve(arcs); }
  void operator()(int u, int k) { weight.push_back(weights.at(u, k)); }

  const WeightView& weights;
  std::vector<double>& weight;
};

}  // namespace

AdjacencyLists::AdjacencyLists(const RowBits& rows, const std::uint64_t* members) {
  lay_out(
      rows, [members](int u) { return bit_is_set(members, u); }, *this, NoWeights{});
}

AdjacencyLists::AdjacencyLists(const RowBits& rows, const WeightView& lengths) {
  lay_out(
      rows, [](int) { return true; }, *this, Weights{lengths, weight});
}

}  // namespace tessaline
