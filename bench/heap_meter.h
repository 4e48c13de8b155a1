#pragma once

#include <cstddef>

// Bytes held through operator new, now and at most since the last reset. The
// library's scratch comes from std::vector and friends, so this is what a
// call of it holds beyond what its caller held; igraph allocates with malloc
// and is not counted.
std::size_t heap_in_use();
std::size_t heap_peak();
void reset_heap_peak();
