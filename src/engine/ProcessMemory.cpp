/*
 * Reads the process's memory figures from the system, as doubles in bytes.
 */
#include "engine/ProcessMemory.h"

#include <unistd.h>

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

double ProcessMemory::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long totalPages = 0, residentPages = 0;
  // statm counts pages, and the total comes before the resident figure, so both are read.
  if (!(statm >> totalPages >> residentPages)) return 0;
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double ProcessMemory::HeapBytesInUse() {
#if defined(__GLIBC__)
  return static_cast<double>(mallinfo2().uordblks);
#else
  return 0;
#endif
}

}  // namespace engine
