#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "harness/bits.h"
#include "harness/fixtures.h"

// Small named graphs for the test tables (harness/fixtures.h: stored by
// columns like the host's matrices).
using harness::empty_graph;
using harness::Graph;

inline Graph undirected(int n, std::initializer_list<std::pair<int, int>> edges) {
  Graph g = empty_graph(n);
  for (auto [a, b] : edges) g.at(a, b) = g.at(b, a) = 1;
  return g;
}

inline Graph directed(int n, std::initializer_list<std::pair<int, int>> edges) {
  Graph g = empty_graph(n);
  for (auto [a, b] : edges) g.at(a, b) = 1;
  return g;
}

// Rows written out as they read: rows[i][j] is entry (i, j).
inline Graph from_rows(std::initializer_list<std::initializer_list<int>> rows) {
  Graph g = empty_graph(static_cast<int>(rows.size()));
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (int value : row) g.at(i, j++) = value;
    ++i;
  }
  return g;
}

inline Graph path(int n) {
  Graph g = empty_graph(n);
  for (int i = 0; i + 1 < n; ++i) g.at(i, i + 1) = g.at(i + 1, i) = 1;
  return g;
}

inline Graph cycle(int n) {
  Graph g = path(n);
  g.at(0, n - 1) = g.at(n - 1, 0) = 1;
  return g;
}

inline Graph star(int n, int hub) {
  Graph g = empty_graph(n);
  for (int k = 0; k < n; ++k)
    if (k != hub) g.at(hub, k) = g.at(k, hub) = 1;
  return g;
}

// Equal under the one rule of the harness (bits.h): to the last bit, any NaN
// matching any NaN.
inline ::testing::AssertionResult same_bits(double got, double want) {
  if (harness::same_value(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << harness::show(got) << ", want " << harness::show(want);
}

inline ::testing::AssertionResult same_bits(const std::vector<double>& got, const std::vector<double>& want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "length " << got.size() << ", want " << want.size();
  for (std::size_t k = 0; k < got.size(); ++k) {
    auto element = same_bits(got[k], want[k]);
    if (!element) return ::testing::AssertionFailure() << "element " << k << ": " << element.message();
  }
  return ::testing::AssertionSuccess();
}

// Runs a host entry point on a result vector with sentinels past its length.
template <class Call>
std::vector<double> guarded_result(std::size_t length, Call call) {
  const double sentinel = -777.25;
  std::vector<double> result(length + 4, 99.0);
  for (std::size_t k = length; k < result.size(); ++k) result[k] = sentinel;
  call(result.data());
  for (std::size_t k = length; k < result.size(); ++k)
    EXPECT_TRUE(same_bits(result[k], sentinel)) << "slot " << k;
  result.resize(length);
  return result;
}
