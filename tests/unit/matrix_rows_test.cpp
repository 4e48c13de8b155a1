// The form of a graph built from a matrix of 0 and 1 in the one pass that
// also checks its entries (matrix_rows) against the two passes it replaces
// (harness/matrix_forms.h): the same first entry to refuse (so the same
// message), the same choice of form, the same bits or rows, for int and
// double storage, at sizes on either side of the runs of 8, 32 and 64
// columns and of the AVX2 sweep (n >= 256).

#include "core/matrix_rows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <limits>
#include <vector>

#include "harness/matrix_forms.h"
#include "harness/random_inputs.h"

namespace {

template <class T>
void expect_two_pass_form(const std::vector<T>& entries, int n) {
  const harness::Verdict verdict = harness::check_matrix_rows(entries, n);
  EXPECT_TRUE(verdict.ok()) << verdict.detail;
}

TEST(MatrixRows, FirstBadEntryAndFormAsTwoPasses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    int row;
    int col;
    double value;  // as an int where it is one
  };
  struct Case {
    const char* name;
    double density;  // of the ones, on a fixed pattern
    std::vector<Bad> bad;
    bool ints = true;  // also run as an int matrix (the values are ints)
  };
  // Positions past the matrix's last row or column are left out, so every
  // case runs at every size; two bad entries test that the first in
  // column-major order wins, not the first in row order or in the run.
  const Case cases[] = {
      {"clean dense", 0.3, {}},
      {"clean sparse", 0.01, {}},
      {"clean full, loops", 1.0, {}},
      {"clean empty", 0.0, {}},
      {"2 first in row 0", 0.3, {{0, 0, 2}}},
      {"-1 in a later row", 0.3, {{6, 0, -1}}},
      {"integer NA", 0.3, {{3, 5, INT_MIN}}},
      {"odd value 3", 0.3, {{1, 2, 3}}},
      {"on the diagonal", 0.3, {{40, 40, 2}}},
      {"last entry", 0.3, {{-1, -1, 7}}},
      {"later row, earlier column wins", 0.3, {{0, 9, 2}, {5, 2, -1}}},
      {"same run of 32, earlier column wins", 0.3, {{0, 40, 2}, {60, 33, 5}}},
      {"same column, earlier row wins", 0.3, {{4, 31, 2}, {2, 31, 9}}},
      {"run boundary 31 then 32", 0.3, {{0, 32, 2}, {50, 31, 2}}},
      {"NaN, doubles only", 0.3, {{2, 1, nan}}, false},
      {"0.5, doubles only", 0.3, {{0, 3, 0.5}}, false},
      {"-0 is 0, doubles only", 0.3, {{0, 3, -0.0}}, false},
  };
  inputs::Engine rng(20261221);
  for (const int n : {0, 1, 7, 33, 64, 65, 300}) {
    std::vector<double> pattern(inputs::square(n));
    for (double& entry : pattern) entry = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", n " << n);
      std::vector<double> doubles(pattern.size());
      for (std::size_t at = 0; at < pattern.size(); ++at) doubles[at] = pattern[at] < c.density ? 1.0 : 0.0;
      bool placed = false;
      for (const Bad& bad : c.bad) {
        const int row = bad.row < 0 ? n - 1 : bad.row, col = bad.col < 0 ? n - 1 : bad.col;
        if (row < 0 || row >= n || col >= n) continue;
        doubles[inputs::at(row, col, n)] = bad.value;
        placed = true;
      }
      expect_two_pass_form(doubles, n);
      // A bad value placed is refused (the two passes agree on it, but must
      // not both miss it).
      if (placed && c.bad.front().value != 0.0) {
        EXPECT_LT(tessaline::matrix_rows(doubles.data(), n).first_bad, doubles.size());
      }
      // The same as ints (a logical matrix's storage, TRUE being 1).
      if (!c.ints) continue;
      std::vector<int> ints(doubles.size());
      for (std::size_t at = 0; at < doubles.size(); ++at) ints[at] = static_cast<int>(doubles[at]);
      expect_two_pass_form(ints, n);
    }
  }
}

// Random matrices, with the library's noise entries (2, -1, 7, INT_MIN,
// INT_MAX) at a random share, and the same made clean, at every density.
TEST(MatrixRows, RandomMatricesAsTwoPasses) {
  inputs::Engine rng(7);
  for (int round = 0; round < 40; ++round) {
    const int n = std::vector<int>{2, 8, 31, 64, 100, 257, 520}[round % 7];
    SCOPED_TRACE(::testing::Message() << "round " << round << ", n " << n);
    std::vector<int> noisy = inputs::random_adjacency(rng, n);
    expect_two_pass_form(noisy, n);
    std::vector<int> clean(noisy.size());
    for (std::size_t at = 0; at < noisy.size(); ++at) clean[at] = noisy[at] == 1;
    expect_two_pass_form(clean, n);
    expect_two_pass_form(std::vector<double>(clean.begin(), clean.end()), n);
  }
}

}  // namespace
