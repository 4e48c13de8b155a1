/*
 * Collects the measures of one graph into a single GraphMeasures by calling the other reference
 * functions. Undefined measures start as NaN and are overwritten only when a value exists, which
 * turns the -1.0 marks of the clustering and transitivity functions into NaN. The components must
 * be found before the path length, which needs the label and size of the largest one.
 */
#include <cstddef>
#include <limits>
#include <vector>

#include "reference/reference.h"

namespace reference {

GraphMeasures graph_measures(int n, const int* adjacency, bool with_efficiency, bool with_local_efficiency) {
  const double undefined = std::numeric_limits<double>::quiet_NaN();
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  GraphMeasures out{
      0.0, undefined, undefined, undefined, undefined, undefined, 0, 0, -1, 0, std::vector<int>(size)};

  std::vector<double> clustering(size);
  Rcpfun(&n, adjacency, clustering.data());
  double sum = 0.0;
  int defined = 0;
  for (std::size_t k = 0; k < size; ++k) {
    // Skipped nodes still count in the mean over all nodes, where they add 0. Values 1.0, 0.0 and
    // -1.0 give 1/3 over all and 1/2 over the defined ones.
    if (clustering[k] == -1.0) continue;
    sum = sum + clustering[k];
    defined = defined + 1;
  }
  out.clustering_all = sum / n;
  if (defined > 0) out.clustering_defined = sum / defined;
  const double global = transitivity(n, adjacency);
  if (global != -1.0) out.transitivity = global;

  for (std::size_t j = 1; j < size; ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (adjacency[i + j * size] == 1) out.edges = out.edges + 1;

  if (n >= 1) {
    // The n labels come first, followed by the largest component's label, its size and the number
    // of components.
    std::vector<double> components(size + 3);
    Rconnex_components(&n, adjacency, components.data());
    for (std::size_t k = 0; k < size; ++k) out.labels[k] = static_cast<int>(components[k]);
    out.largest_label = static_cast<int>(components[size]);
    out.largest_size = static_cast<int>(components[size + 1]);
    out.components = static_cast<int>(components[size + 2]);
  }
  if (out.largest_size >= 2)
    Rcharac_path_length(&out.largest_label, &n, &out.largest_size, adjacency, &out.path_length);

  if (with_efficiency && n >= 2) out.efficiency = unit_length_efficiency(n, adjacency);
  if (with_local_efficiency && n >= 1) {
    std::vector<double> local(size);
    out.local_efficiency = local_efficiency(n, adjacency, nullptr, local.data());
  }
  return out;
}

}  // namespace reference
