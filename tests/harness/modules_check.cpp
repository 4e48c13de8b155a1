/*
 * Runs the measures on compressed rows and the plain reference on the matrix behind them, and
 * returns the first difference. check_modules builds both forms with the same edges, compares four
 * measures through same_values, then tests a Louvain partition in stages. The order of the stages
 * matters: the numbering must hold before module numbers index an array or go to the reference. A
 * Verdict left at its default is the pass.
 */
#include "harness/modules_check.h"

#include <cstddef>
#include <string>
#include <vector>

#include "harness/bits.h"
#include "modules/modules.h"
#include "reference/reference.h"
#include "rich_club/rich_club.h"

namespace harness {

namespace {

std::size_t at(int i, int j, int n) { return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n; }

bool same_values(const std::vector<double>& got, const std::vector<double>& want, const char* what,
                 Verdict& verdict) {
  // Sizes come first, so the loop never reads past the shorter vector. A match leaves verdict
  // untouched, which lets one Verdict serve every comparison in check_modules.
  if (got.size() != want.size()) {
    verdict = {false, std::string(what) + ": " + std::to_string(got.size()) + " values, the reference " +
                          std::to_string(want.size())};
    return false;
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (!same_value(got[i], want[i])) {
      verdict = {false, std::string(what) + "[" + std::to_string(i) + "] = " + show(got[i]) +
                            ", the reference " + show(want[i])};
      return false;
    }
  }
  return true;
}

// The component of every node, by repeated scans (plain, as the reference).
std::vector<int> components(int n, const std::vector<double>& weights) {
  // A label ends up as the lowest node of its component: the starts s rise, and a node still at -1
  // was reached from no earlier one.
  std::vector<int> label(static_cast<std::size_t>(n), -1);
  for (int s = 0; s < n; ++s) {
    if (label[s] >= 0) continue;
    label[s] = s;
    // A node labelled in a sweep may lead to a lower one already passed, so sweeps repeat until
    // one adds nothing. With edges 0-2, 2-1 and 1-3 the first sweep labels 2 and 1, the second 3,
    // and the third ends the loop.
    for (bool grew = true; grew;) {
      grew = false;
      for (int i = 0; i < n; ++i) {
        if (label[i] != s) continue;
        for (int j = 0; j < n; ++j) {
          if (label[j] < 0 && weights[at(i, j, n)] != 0.0) {
            label[j] = s;
            grew = true;
          }
        }
      }
    }
  }
  return label;
}

}  // namespace

tessaline::SparseGraph graph_of_weights(int n, const std::vector<double>& weights, bool weighted) {
  tessaline::SparseGraph graph;
  for (int u = 0; u < n; ++u) {
    for (int v = 0; v < n; ++v) {
      const double w = weights[at(u, v, n)];
      if (w == 0.0) continue;
      graph.target.push_back(static_cast<std::uint32_t>(v));
      if (weighted) graph.length.push_back(w);
    }
    // The arcs so far mark the end of row u and the start of the next; a node without edges
    // repeats the offset before it.
    graph.offset.push_back(graph.target.size());
  }
  return graph;
}

Verdict check_modules(int n, const std::vector<double>& weights, bool weighted,
                      const std::vector<int>& module, int modules, double resolution, std::uint64_t seed) {
  const tessaline::SparseGraph graph = graph_of_weights(n, weights, weighted);
  std::vector<double> plain(weights);
  if (!weighted) {
    // The same test against 0.0 as in graph_of_weights, so the reference sees exactly the arcs of
    // the graph.
    for (double& w : plain) w = w != 0.0 ? 1.0 : 0.0;
  }
  Verdict verdict;
  const double q = tessaline::modularity(graph, module, modules, resolution);
  const double want_q = reference::modularity(n, plain.data(), module.data(), modules, resolution);
  if (!same_values({q}, {want_q}, "modularity", verdict)) return verdict;

  std::vector<double> want(static_cast<std::size_t>(n));
  reference::participation(n, plain.data(), module.data(), modules, want.data());
  if (!same_values(tessaline::participation(graph, module, modules), want, "participation", verdict)) {
    return verdict;
  }
  reference::module_degree_z(n, plain.data(), module.data(), modules, want.data());
  if (!same_values(tessaline::module_degree_z(graph, module, modules), want, "module_degree_z", verdict)) {
    return verdict;
  }
  if (!same_values(tessaline::rich_club_coefficients(graph), reference::rich_club(n, plain.data()),
                   "rich_club", verdict)) {
    return verdict;
  }

  const tessaline::Partition found = tessaline::louvain(graph, resolution, seed);
  int next = 0;
  for (int u = 0; u < n; ++u) {
    const int c = found.module[u];
    // A number may repeat an earlier one or be the next unused. Modules 0, 0, 1, 0, 2 pass and
    // leave next at 3; 0, 2 fails at node 1, where next is 1.
    if (c > next || c < 0)
      return {false, "louvain: module " + std::to_string(c) + " at node " + std::to_string(u) +
                         " before module " + std::to_string(next)};
    if (c == next) ++next;
  }
  if (next != found.modules)
    return {false, "louvain: " + std::to_string(found.modules) + " modules stated, " + std::to_string(next) +
                       " numbered"};
  const double found_q =
      reference::modularity(n, plain.data(), found.module.data(), found.modules, resolution);
  if (!same_values({found.modularity}, {found_q}, "louvain Q", verdict)) return verdict;
  const tessaline::Partition again = tessaline::louvain(graph, resolution, seed);
  if (again.module != found.module) return {false, "louvain: another partition from the same seed"};
  const std::vector<int> component = components(n, plain);
  std::vector<int> component_of(static_cast<std::size_t>(found.modules), -1);
  for (int u = 0; u < n; ++u) {
    // The first node of a module replaces the -1 with its component, which the later ones must
    // share. The numbering check keeps this index below found.modules.
    int& c = component_of[found.module[u]];
    if (c >= 0 && c != component[u]) return {false, "louvain: a module across two components"};
    c = component[u];
  }
  std::vector<int> alone(static_cast<std::size_t>(n));
  for (int u = 0; u < n; ++u) alone[u] = u;
  const double singletons = reference::modularity(n, plain.data(), alone.data(), n, resolution);
  // Every node alone is a partition too, so its Q is a floor; the 1e-12 leaves room for rounding.
  if (found.modularity < singletons - 1e-12) {
    return {false, "louvain: Q " + show(found.modularity) + " below the singletons' " + show(singletons)};
  }
  return verdict;
}

}  // namespace harness
