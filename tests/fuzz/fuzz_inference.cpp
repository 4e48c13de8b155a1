// The network-based statistic against the reference: the edge statistics
// of cohorts whose values have any bit pattern (NaN and infinities
// included), unpaired and paired, the suprathreshold components in every
// tail, and the permutation extents at 1, 2, 3 and 8 threads.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "harness/bits.h"
#include "inference/inference.h"
#include "reference/reference.h"

namespace {

// Aborting makes libFuzzer report the current input as a crash and keep it.
void fail(const char* what) {
  std::fprintf(stderr, "library and reference differ: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  // 2 to 31 nodes, so there is at least one edge and at most 31 * 30 / 2 = 465.
  const int n = 2 + bytes.byte() % 30;
  const int edges = n * (n - 1) / 2;
  const bool paired = (bytes.byte() & 1) != 0;
  // Paired runs get 2 to 11 subjects, unpaired ones 3 to 12.
  const int subjects = (paired ? 2 : 3) + bytes.byte() % 10;
  const int count = 1 + bytes.byte() % 4;
  // Values: a few repeated ones (ties, constant edges) or any bit pattern.
  const double few[] = {0.1, -0.1, 0.0, -0.0, 0.3, 1e300, 5e-324, 1e-160};
  std::vector<double> values(static_cast<std::size_t>(edges) * subjects);
  for (double& value : values) {
    // Bytes below 160 pick a repeated value, 160 to 249 give sevenths from -40/7 to 7, and the
    // last six read a raw double.
    const std::uint8_t b = bytes.byte();
    value = b < 160 ? few[b % 8] : b < 250 ? (b - 200) / 7.0 : bytes.real();
  }
  // Labellings: unpaired, a valid split (each group has a subject).
  std::vector<unsigned char> labels(static_cast<std::size_t>(subjects) * count, 0);
  for (int k = 0; k < count; ++k) {
    unsigned char* column = labels.data() + static_cast<std::size_t>(k) * subjects;
    for (int s = 0; s < subjects; ++s) column[s] = bytes.byte() & 1;
    if (!paired) {
      // Pinning the first subject to group 0 and the last to group 1 keeps both groups filled
      // whatever the bytes say; with at least 3 subjects these are different entries. Paired
      // labels stay as drawn.
      column[0] = 0;
      column[subjects - 1] = 1;
    }
  }
  const double thresholds[] = {0.0, 0.5, 2.0, 1e300};
  const double threshold = thresholds[bytes.byte() % 4];
  const tessaline::Tail tails[] = {tessaline::Tail::kBoth, tessaline::Tail::kRight, tessaline::Tail::kLeft};
  // The same index goes to the reference as a number and to the library through tails, so the
  // order of that array must match the reference's tail codes.
  const int tail_code = bytes.byte() % 3;
  const tessaline::Tail tail = tails[tail_code];

  const tessaline::EdgeColumns columns{values.data(), edges, subjects};
  std::vector<int> largest(static_cast<std::size_t>(count), 0);
  std::vector<double> t(static_cast<std::size_t>(edges));
  std::vector<double> expected(static_cast<std::size_t>(edges));
  for (int k = 0; k < count; ++k) {
    const unsigned char* column = labels.data() + static_cast<std::size_t>(k) * subjects;
    tessaline::edge_statistics(columns, paired, column, t.data());
    reference::nbs_statistics(edges, subjects, values.data(), paired, column, expected.data());
    for (int e = 0; e < edges; ++e) {
      // Checked before the components, which each side derives from its own statistics: a later
      // mismatch then points at the component search and not at its input.
      if (!harness::same_value(t[e], expected[e])) fail("edge statistic");
    }
    std::vector<int> expected_labels(static_cast<std::size_t>(edges));
    const auto components =
        reference::nbs_components(n, expected.data(), threshold, tail_code, expected_labels.data());
    const tessaline::SuprathresholdComponents got =
        tessaline::suprathreshold_components(n, t.data(), threshold, tail);
    // Labels and sizes are compared position by position, so both sides must also number the
    // components in the same order. Comparing the counts first keeps the loop below inside
    // extents.
    if (got.edge_component != expected_labels || got.extents.size() != components.size()) fail("components");
    for (std::size_t c = 0; c < components.size(); ++c) {
      if (got.extents[c] != components[c].first || got.nodes[c] != components[c].second)
        fail("component sizes");
    }
    // Relies on the reference listing its largest component first. A labelling with no component
    // above the threshold keeps the initial 0.
    if (!components.empty()) largest[k] = components[0].first;
  }
  for (const int threads : {1, 2, 3, 8}) {
    // Recomputes all labellings in one call and compares the whole vector with the extents
    // gathered one labelling at a time above, so the result may not depend on the thread count.
    if (tessaline::permutation_extents(n, columns, paired, labels.data(), count, threshold, tail, threads,
                                       tessaline::ThreadUse::kAlways) != largest) {
      fail("permutation extents");
    }
  }
  return 0;
}
