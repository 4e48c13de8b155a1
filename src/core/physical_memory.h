#pragma once

#include <cstddef>

namespace tessaline {

// The machine's physical memory in bytes, or 0 where the system does not
// say. Scratch that grows with the thread count is held to a share of it
// (see ScratchPool), because on a system that overcommits, an allocation
// past it succeeds and the process is killed later, when the pages are
// touched, instead of seeing a std::bad_alloc it could recover from.
std::size_t physical_memory_bytes();

}  // namespace tessaline
