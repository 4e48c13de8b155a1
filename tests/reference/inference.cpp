/*
 * Computes a t statistic for each edge from per-subject values, and groups the edges whose
 * statistic passes a threshold into connected components. nbs_statistics fills one t per edge, and
 * nbs_components reads such an array in upper-triangle order, column by column. They share no
 * state; the array t is the only link between them. Everything is worked out directly from the
 * definitions, with full matrices and repeated scans instead of faster structures.
 */
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

struct Group {
  double mean;
  double squares;
  int count;
};

// A group's mean and squared deviations, in the order of its values.
Group group_of(const std::vector<double>& values) {
  Group group{0.0, 0.0, static_cast<int>(values.size())};
  double sum = 0.0;
  bool all_equal = true;
  for (const double value : values) {
    sum = sum + value;
    if (value != values[0]) all_equal = false;
  }
  // Equal values take the value itself as mean, so the squared deviations are exactly 0. Summing
  // three 0.1s and dividing by 3 gives slightly more than 0.1, which would leave a tiny variance
  // and a huge, meaningless t.
  group.mean = all_equal ? values[0] : sum / group.count;
  for (const double value : values)
    group.squares = group.squares + (value - group.mean) * (value - group.mean);
  return group;
}

// The comparisons are strict, so t equal to the threshold fails, and a NaN fails for every tail.
bool passes(double t, double threshold, int tail) {
  if (tail == 1) return t > threshold;
  if (tail == 2) return -t > threshold;
  return t > threshold || -t > threshold;
}

}  // namespace

void nbs_statistics(int edges, int subjects, const double* values, bool paired, const unsigned char* second,
                    double* t) {
  for (int e = 0; e < edges; ++e) {
    std::vector<double> groups[2];
    for (int s = 0; s < subjects; ++s) {
      const double value = values[e + static_cast<std::size_t>(s) * edges];
      if (paired) {
        // A set flag reverses the sign of the subject's difference, and all subjects stay in one
        // group.
        groups[0].push_back(second[s] != 0 ? -value : value);
      } else {
        groups[second[s] != 0 ? 1 : 0].push_back(value);
      }
    }
    if (paired) {
      const Group d = group_of(groups[0]);
      const double n = d.count;
      // Differences 1, 2, 3 have mean 2 and squares 2, so t = 2 / (1 / sqrt(3)), about 3.46.
      // Constant differences give an infinity, or NaN if they are 0.
      t[e] = d.mean / (std::sqrt(d.squares / (n - 1.0)) / std::sqrt(n));
    } else {
      const Group x = group_of(groups[0]);
      const Group y = group_of(groups[1]);
      // Groups {1, 3} and {5, 7} have squares 2 and 2, so the pooled variance is 4 / 2 = 2 and t =
      // -4 / sqrt(2), about -2.83.
      const double pooled = (x.squares + y.squares) / (x.count + y.count - 2.0);
      t[e] = (x.mean - y.mean) / std::sqrt(pooled * (1.0 / x.count + 1.0 / y.count));
    }
  }
}

std::vector<std::pair<int, int>> nbs_components(int n, const double* t, double threshold, int tail,
                                                int* edge_component) {
  std::vector<int> linked(static_cast<std::size_t>(n) * n, 0);
  std::vector<int> index(static_cast<std::size_t>(n) * n, -1);
  int e = 0;
  // Edges are numbered (0,1), (0,2), (1,2), (0,3) and so on; t and edge_component must follow this
  // order.
  for (int j = 1; j < n; ++j) {
    for (int i = 0; i < j; ++i, ++e) {
      edge_component[e] = 0;
      index[i + static_cast<std::size_t>(j) * n] = e;
      if (passes(t[e], threshold, tail))
        linked[i + static_cast<std::size_t>(j) * n] = linked[j + static_cast<std::size_t>(i) * n] = 1;
    }
  }
  std::vector<int> found(static_cast<std::size_t>(n), 0);
  std::vector<std::vector<int>> members;
  for (int start = 0; start < n; ++start) {
    if (found[start] != 0) continue;
    // The queue is never popped, so after the search it is the component's member list.
    std::vector<int> queue = {start};
    found[start] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      for (int k = 0; k < n; ++k) {
        if (found[k] == 0 && linked[queue[head] + static_cast<std::size_t>(k) * n] == 1) {
          found[k] = 1;
          queue.push_back(k);
        }
      }
    }
    members.push_back(queue);
  }
  // Each component's edges, then the components with any, by decreasing count.
  std::vector<std::vector<int>> edges_of;
  std::vector<int> node_counts;
  for (const auto& nodes : members) {
    std::vector<int> component_edges;
    for (const int a : nodes) {
      for (const int b : nodes) {
        // Nodes stand in search order, so a < b picks each edge once and in the half where index
        // is filled.
        if (a < b && linked[a + static_cast<std::size_t>(b) * n] == 1) {
          component_edges.push_back(index[a + static_cast<std::size_t>(b) * n]);
        }
      }
    }
    if (!component_edges.empty()) {
      edges_of.push_back(component_edges);
      node_counts.push_back(static_cast<int>(nodes.size()));
    }
  }
  std::vector<std::pair<int, int>> result;
  std::vector<int> taken(edges_of.size(), 0);
  for (std::size_t c = 0; c < edges_of.size(); ++c) {
    std::size_t best = edges_of.size();
    for (std::size_t k = 0; k < edges_of.size(); ++k) {
      // The strict comparison keeps the earlier component on a tie, the one with the smaller
      // lowest node.
      if (taken[k] == 0 && (best == edges_of.size() || edges_of[k].size() > edges_of[best].size())) best = k;
    }
    taken[best] = 1;
    // Labels start at 1 because 0 marks an edge in no component.
    for (const int edge : edges_of[best]) edge_component[edge] = static_cast<int>(c) + 1;
    result.emplace_back(static_cast<int>(edges_of[best].size()), node_counts[best]);
  }
  return result;
}

}  // namespace reference
