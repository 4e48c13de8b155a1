#include "core/host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/guard.h"
#include "core/interrupt.h"
#include "generators/generators.h"
#include "rewiring/rewiring.h"

namespace {

using tessaline::Outcome;

// What a scripted host saw and answers. The hooks are plain functions, so
// they reach it through the one instance below, made for each test.
struct ScriptedHost {
  bool pending = false;
  int raised = 0;
  int taken = 0;
  int handed_back = 0;
  int next_draw = 0;
  std::mt19937_64 engine{2024};
  std::vector<int> methods;

  static ScriptedHost*& current() {
    static ScriptedHost* host = nullptr;
    return host;
  }
  static tessaline::HostHooks hooks() {
    return tessaline::HostHooks{
        [] { return current()->pending; },
        [] { ++current()->raised; },
        [] { ++current()->taken; },
        [] { ++current()->handed_back; },
        [] { return current()->next_draw++ % (tessaline::kMaxDraw + 1); },
        [](int method, std::int64_t bound) {
          current()->methods.push_back(method);
          return static_cast<std::int64_t>(current()->engine() % static_cast<std::uint64_t>(bound));
        }};
  }
};

// Installs a scripted host for the life of a test and puts the defaults
// back afterwards, so that no other test sees it.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptedHost::current() = &host_;
    tessaline::set_host_hooks(ScriptedHost::hooks());
  }
  void TearDown() override {
    tessaline::set_host_hooks(tessaline::default_host_hooks());
    ScriptedHost::current() = nullptr;
  }
  ScriptedHost host_;
};

TEST(Guard, SortsWhatTheBodyThrows) {
  EXPECT_EQ(tessaline::run_caught([] {}), Outcome::kDone);
  EXPECT_EQ(tessaline::run_caught([] { throw std::bad_alloc(); }), Outcome::kOutOfMemory);
  EXPECT_EQ(tessaline::run_caught([] { throw tessaline::Interrupted(); }), Outcome::kInterrupted);
  EXPECT_EQ(tessaline::run_caught([] { throw std::runtime_error("other"); }), Outcome::kFailed);
  EXPECT_EQ(tessaline::run_caught([] { throw 7; }), Outcome::kFailed);
}

// The CMake module's host: no interrupt, and no uniform draws of the
// library's own choosing, which fail the guarded call instead.
TEST(DefaultHost, NeverInterruptsAndRefusesUniformDraws) {
  EXPECT_FALSE(tessaline::host_interrupt_pending());
  tessaline::HostUniformDraws draws;
  EXPECT_THROW(draws.below(10), tessaline::HostHasNoDraws);
  std::vector<int> graph(16, 7);
  EXPECT_EQ(tessaline::run_caught([&] {
              tessaline::uniform_random_graph(tessaline::MutableAdjacencyView(graph.data(), 4), 3, draws);
            }),
            Outcome::kFailed);
}

TEST_F(HostTest, DrawSourceHoldsTheGeneratorForItsLife) {
  {
    tessaline::DrawSource draws;
    EXPECT_EQ(host_.taken, 1);
    EXPECT_EQ(draws(), 0);
    EXPECT_EQ(draws(), 1);
    EXPECT_EQ(host_.handed_back, 0);
  }
  EXPECT_EQ(host_.taken, 1);
  EXPECT_EQ(host_.handed_back, 1);
}

TEST_F(HostTest, UniformDrawsComeFromTheHostWithTheirMethod) {
  std::mt19937_64 same{2024};
  tessaline::HostUniformDraws plain;
  tessaline::HostUniformDraws exact(2);
  EXPECT_EQ(plain.below(1000), static_cast<std::int64_t>(same() % 1000));
  EXPECT_EQ(exact.below(std::int64_t{1} << 31), static_cast<std::int64_t>(same() % (std::uint64_t{1} << 31)));
  EXPECT_EQ(host_.methods, (std::vector<int>{0, 2}));
}

// An interrupt the host holds stops the body at its next poll; the guard
// marks the outputs and hands the interrupt back once, after the body.
TEST_F(HostTest, InterruptStopsTheBodyAndIsHandedBackOnce) {
  host_.pending = true;
  int marked = 0;
  bool finished = false;
  tessaline::guarded(
      [&] {
        tessaline::InterruptPoll poll;
        poll.check();
        finished = true;
      },
      [&] { ++marked; });
  EXPECT_FALSE(finished);
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(host_.raised, 1);

  host_.pending = false;
  tessaline::guarded([] { throw std::bad_alloc(); }, [&] { ++marked; });
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(host_.raised, 1);
}

}  // namespace
