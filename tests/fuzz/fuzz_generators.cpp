// Ring lattice (the export and the typed API) and random graph against the
// reference. The random graph's
// draws come from the bytes: this binary defines rand() itself, so the
// library's calls to the platform generator hand out the scripted draws.
#include <cstdlib>

#include "fuzz/fuzz_input.h"

namespace {

// The draws for the current input. libFuzzer calls a C function and the
// library calls rand() with no context, so the script lives at file scope in
// this binary.
harness::DrawScript script({});

int edge_count(fuzz::Bytes& bytes, int n) {
  const long long pairs = n >= 2 ? static_cast<long long>(n) * (n - 1) / 2 : 0;
  const std::uint8_t b = bytes.byte();
  if (b < 160 && pairs > 0) return static_cast<int>(1 + bytes.word() % pairs);
  const long long special[] = {0, -3, INT_MIN, pairs, pairs + 1, INT_MAX, 1, pairs - 1};
  if (b < 240) return static_cast<int>(special[b % 8]);
  return bytes.integer();
}

std::vector<int> initial_matrix(fuzz::Bytes& bytes, int n) {
  std::vector<int> matrix(fuzz::square(n), 0);
  const std::uint8_t mode = bytes.byte() % 3;
  const int alphabet[] = {0, 1, 1, 2, -1, 7, INT_MIN, 0};
  for (int& entry : matrix) entry = mode == 0 ? 0 : mode == 1 ? 7 : alphabet[bytes.byte() % 8];
  return matrix;
}

}  // namespace

// The platform generator for this binary: the scripted draw in the top 15
// bits of glibc's 31-bit range, the library keeping exactly those.
extern "C" int rand() noexcept {
  const int draw = script.next();
  if (RAND_MAX == 32767) return draw;
  return draw << 16 | static_cast<int>(script.position() & 0xFFFF);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const std::uint8_t b = bytes.byte();
  const int below[] = {1, 0, -1, INT_MIN, 151, 32767, 32768, 40000};
  const int n = b < 224 ? 2 + b % 63 : below[b % 8];
  const int m = edge_count(bytes, n);
  // Counts above 64 are only for the random graph's limits: it must write
  // nothing above 32767 nodes, so no matrix is passed there at all.
  const bool small = n <= 64;
  const std::vector<int> initial = small ? initial_matrix(bytes, n) : std::vector<int>{};
  std::vector<int> draws;
  while (!bytes.exhausted()) draws.push_back(bytes.byte() << 8 | bytes.byte());
  script = harness::DrawScript(std::move(draws));

  if (small) fuzz::require(harness::check_Rregsim(n, m, initial));
  if (small && n >= 2) fuzz::require(harness::check_ring_lattice(n, m, initial));
  if (n <= 151 || n > 32767) {
    std::vector<int> start = n == 151 ? std::vector<int>(fuzz::square(n), 0) : initial;
    fuzz::require(harness::check_Rrandsim(n, m, start, script.draws()));
  }
  return 0;
}
