#pragma once

#include <cstdint>

namespace tessaline {

// What the library asks of the program it runs in: whether the user wants a
// long call stopped, and random draws from the host's own generator, so that
// the host's seed decides a random graph. Every such question goes through
// this one table.
//
// The table is process-wide because the questions are about the process: a
// host has one interrupt flag and one generator, whoever calls. It is set
// once, when the host loads the library (the R package does so in
// R_init_tessaline) and before any call runs, and is only read afterwards,
// so concurrent calls share it without a lock. A host that leaves it alone
// gets the defaults below, which serve the CMake module.
struct HostHooks {
  // True when the host holds an interrupt. Called only from the thread that
  // entered the library. Default: never.
  bool (*interrupt_pending)();
  // Gives a pending interrupt back to the host from the outermost frame,
  // once no C++ frame is left to unwind; the host's own interrupt need not
  // return. Default: nothing to give back.
  void (*raise_interrupt)();

  // Take hold of the host's generator state before the first draw of a call,
  // and hand it back after the last, so that the host's next draw continues
  // after the library's. Default: nothing to take (C's rand() keeps its own
  // state).
  void (*take_generator)();
  void (*hand_back_generator)();

  // One draw in 0..32767, the range of C's rand(). Default: the top 15 bits
  // of C's rand(), which the library never seeds, so the draws continue the
  // host's sequence.
  int (*fifteen_bit_draw)();

  // A draw uniform in 0..bound-1, for 1 <= bound <= 2^31. method is a value
  // the host itself handed out for how its current generator may be drawn
  // from (the package: whether R's uniforms map back to whole numbers
  // exactly); 0 is always its plain draws. Default: refused. Without a host
  // generator there is no seed a user would expect to decide the draws, so
  // the library draws nothing of its own choosing: the default throws
  // HostHasNoDraws, and the guarded call fails as for any other
  // error. Tests supply a seeded engine.
  std::int64_t (*uniform_below)(int method, std::int64_t bound);
};

// The default fifteen_bit_draw: the top 15 bits of C's rand(), in its own
// file, core/c_runtime_draws.cpp. The R package leaves that file out and
// defines this as a refusal instead: R forbids a package to draw from C's
// generator (R CMD check looks for rand in every object), and the package
// installs R's own draws in R_init_tessaline before any call could use it.
int c_runtime_fifteen_bit_draw();

// Thrown by a default that refuses to draw.
struct HostHasNoDraws {};

// The hooks that serve the CMake module.
HostHooks default_host_hooks();

// The hooks in force: the defaults until set_host_hooks is called.
const HostHooks& host_hooks();

// Installs the host's hooks; every member must be set. Call it once, at
// load, before any call of the library.
void set_host_hooks(const HostHooks& hooks);

}  // namespace tessaline
