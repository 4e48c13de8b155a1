// The network-based statistic against the plain reference: the edge
// statistics bit for bit, the suprathreshold components exactly and the
// permutation extents at 1, 2, 3 and 8 threads, on seeded random cohorts
// whose values tie, repeat whole edges and sit on 0.1's rounding, unpaired
// and paired, in every tail and at thresholds equal to statistics.
#include "inference/inference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "harness/bits.h"
#include "harness/random_inputs.h"
#include "reference/reference.h"

namespace {

constexpr std::uint64_t kSeed = 20261221;
constexpr int kThreadCounts[] = {1, 2, 3, 8};
constexpr tessaline::Tail kTails[] = {tessaline::Tail::kBoth, tessaline::Tail::kRight,
                                      tessaline::Tail::kLeft};

// A cohort's values: per edge a kind, so that some edges are constant,
// some take a few tied values and some any value.
std::vector<double> cohort_values(inputs::Engine& rng, int edges, int subjects) {
  std::vector<double> values(static_cast<std::size_t>(edges) * subjects);
  const std::vector<double> few = {0.1, 0.2, 0.3, -0.1, 0.0, -0.0, 1e-300, 5e-324, 1e300, 1e-160};
  for (int e = 0; e < edges; ++e) {
    const int kind = inputs::uniform(rng, 0, 3);
    const double constant = inputs::pick(rng, few);
    for (int s = 0; s < subjects; ++s) {
      double& value = values[e + static_cast<std::size_t>(s) * edges];
      if (kind == 0) {
        value = constant;
      } else if (kind == 1) {
        value = inputs::pick(rng, few);
      } else {
        value = std::uniform_real_distribution<double>(-1.0, 1.0)(rng);
      }
    }
  }
  return values;
}

// Labels of count labellings: unpaired, exactly `second` ones per column.
std::vector<unsigned char> labellings(inputs::Engine& rng, int subjects, int second, bool paired, int count) {
  std::vector<unsigned char> labels(static_cast<std::size_t>(subjects) * count, 0);
  for (int k = 0; k < count; ++k) {
    unsigned char* column = labels.data() + static_cast<std::size_t>(k) * subjects;
    if (paired) {
      for (int s = 0; s < subjects; ++s) column[s] = inputs::chance(rng, 0.5) ? 1 : 0;
    } else {
      for (int s = subjects - second; s < subjects; ++s) column[s] = 1;
      std::shuffle(column, column + subjects, rng);
    }
  }
  return labels;
}

int reference_tail(tessaline::Tail tail) {
  return tail == tessaline::Tail::kRight ? 1 : tail == tessaline::Tail::kLeft ? 2 : 0;
}

TEST(Inference, StatisticsComponentsAndExtentsMatchReference) {
  inputs::Engine rng(kSeed);
  int compared = 0;
  for (int n = 2; n <= 24; ++n) {
    for (const bool paired : {false, true}) {
      const int edges = n * (n - 1) / 2;
      const int subjects = inputs::uniform(rng, paired ? 2 : 3, 12);
      const int second = paired ? 0 : inputs::uniform(rng, 1, subjects - 2 > 0 ? subjects - 2 : 1);
      const std::vector<double> values = cohort_values(rng, edges, subjects);
      const tessaline::EdgeColumns columns{values.data(), edges, subjects};
      const int count = 6;
      const std::vector<unsigned char> labels = labellings(rng, subjects, second, paired, count);

      std::vector<double> t(static_cast<std::size_t>(edges));
      std::vector<double> expected(static_cast<std::size_t>(edges));
      // The thresholds: 0, statistics themselves (a tie never passes) and
      // one above all.
      std::vector<double> thresholds = {0.0, 1e9};
      for (int k = 0; k < count; ++k) {
        const unsigned char* column = labels.data() + static_cast<std::size_t>(k) * subjects;
        tessaline::edge_statistics(columns, paired, column, t.data());
        reference::nbs_statistics(edges, subjects, values.data(), paired, column, expected.data());
        for (int e = 0; e < edges; ++e) {
          ASSERT_TRUE(harness::same_value(t[e], expected[e]))
              << "n " << n << " paired " << paired << " edge " << e << ": " << harness::show(t[e]) << " vs "
              << harness::show(expected[e]);
          if (std::isfinite(t[e]) && thresholds.size() < 5) thresholds.push_back(std::fabs(t[e]));
        }
        ++compared;
      }
      for (const double threshold : thresholds) {
        for (const tessaline::Tail tail : kTails) {
          SCOPED_TRACE(::testing::Message() << "n " << n << " paired " << paired << " threshold " << threshold
                                            << " tail " << reference_tail(tail));
          std::vector<int> largest(static_cast<std::size_t>(count), 0);
          for (int k = 0; k < count; ++k) {
            const unsigned char* column = labels.data() + static_cast<std::size_t>(k) * subjects;
            reference::nbs_statistics(edges, subjects, values.data(), paired, column, expected.data());
            std::vector<int> expected_labels(static_cast<std::size_t>(edges));
            const auto components = reference::nbs_components(n, expected.data(), threshold,
                                                              reference_tail(tail), expected_labels.data());
            const tessaline::SuprathresholdComponents got =
                tessaline::suprathreshold_components(n, expected.data(), threshold, tail);
            ASSERT_EQ(got.edge_component, expected_labels);
            ASSERT_EQ(got.extents.size(), components.size());
            for (std::size_t c = 0; c < components.size(); ++c) {
              EXPECT_EQ(got.extents[c], components[c].first);
              EXPECT_EQ(got.nodes[c], components[c].second);
            }
            if (!components.empty()) largest[k] = components[0].first;
          }
          // Each labelling is one item of the parallel loop, whose bits at
          // every thread count its own tests hold; one tail shows it here.
          for (const int threads : kThreadCounts) {
            if (threads > 1 && tail != tessaline::Tail::kBoth) continue;
            EXPECT_EQ(tessaline::permutation_extents(n, columns, paired, labels.data(), count, threshold,
                                                     tail, threads, tessaline::ThreadUse::kAlways),
                      largest)
                << "threads " << threads;
          }
        }
      }
    }
  }
  std::printf("compared %d labellings, seed %llu\n", compared, static_cast<unsigned long long>(kSeed));
}

// Edges whose groups are constant: 0/0 where they agree (a NaN, never
// suprathreshold), +-Inf where they do not, even when the constant's sum
// does not round back to it (three times 0.1 over 3).
TEST(Inference, ConstantGroupsHaveNoSpread) {
  // Three edges of a 3-node network, 3 + 2 subjects.
  const std::vector<double> values = {
      0.1, 0.1, 0.5,  //
      0.1, 0.1, 0.4,  //
      0.1, 0.1, 0.6,  //
      0.1, 0.3, 0.1,  //
      0.1, 0.3, 0.2,  //
  };
  const std::vector<unsigned char> labels = {0, 0, 0, 1, 1};
  std::vector<double> t(3);
  tessaline::edge_statistics({values.data(), 3, 5}, false, labels.data(), t.data());
  EXPECT_TRUE(std::isnan(t[0]));
  EXPECT_EQ(t[1], -INFINITY);
  EXPECT_TRUE(std::isfinite(t[2]) && t[2] > 0.0);
  const auto components = tessaline::suprathreshold_components(3, t.data(), 1.0, tessaline::Tail::kBoth);
  EXPECT_EQ(components.edge_component, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(components.extents, (std::vector<int>{2}));
  EXPECT_EQ(components.nodes, (std::vector<int>{3}));
}

}  // namespace
