/*
 * Multiplies the physical page count by the page size, both from sysconf.
 */
#include "core/physical_memory.h"

#include <unistd.h>

namespace tessaline {

std::size_t physical_memory_bytes() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 on failure, which would become huge once cast to size_t.
  if (pages > 0 && page > 0) return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page);
#endif
  return 0;
}

}  // namespace tessaline
