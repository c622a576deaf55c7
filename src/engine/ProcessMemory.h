#pragma once
// What the running program uses of the machine's memory, for the log lines
// that follow it across a session. Both are 0 where the system does not say.

namespace engine {

class ProcessMemory {
 public:
  // The process's resident memory, bytes (Linux: /proc/self/statm).
  static double ResidentBytes();
  // Bytes the allocator has handed out and not taken back (glibc).
  static double HeapBytesInUse();
};

}  // namespace engine
