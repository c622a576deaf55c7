// The memory figures the answer check logs: what the process holds and what
// the allocator has handed out, both following what the game allocates.

#include "engine/ProcessMemory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using engine::ProcessMemory;

constexpr std::size_t kBlockBytes = 64u << 20;  // far above any allocator's slack

TEST(ProcessMemoryTest, ResidentMemoryIsWholePagesAndGrowsWithTouchedMemory) {
  const double before = ProcessMemory::ResidentBytes();
  ASSERT_GT(before, 0.0);
  EXPECT_EQ(static_cast<long long>(before) % sysconf(_SC_PAGESIZE), 0);

  auto block = std::make_unique<unsigned char[]>(kBlockBytes);
  std::memset(block.get(), 0x5a, kBlockBytes);  // resident once written
  EXPECT_GE(ProcessMemory::ResidentBytes() - before, 0.9 * kBlockBytes);
  EXPECT_EQ(block[kBlockBytes - 1], 0x5a);
}

// The sanitizers bring their own allocator, which glibc's figures do not see.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TRIVORA_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRIVORA_SANITIZER_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(TRIVORA_SANITIZER_ALLOCATOR)
TEST(ProcessMemoryTest, HeapInUseCountsHeldBlocksUntilTheyAreFreed) {
  // Small blocks, which the allocator serves from its heap rather than by mmap.
  constexpr std::size_t kBlocks = 2048, kBytes = 2048;
  const double before = ProcessMemory::HeapBytesInUse();
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(std::make_unique<unsigned char[]>(kBytes));
  const double held = ProcessMemory::HeapBytesInUse();
  EXPECT_GE(held - before, static_cast<double>(kBlocks * kBytes));
  blocks.clear();
  EXPECT_LT(ProcessMemory::HeapBytesInUse(), held - 0.5 * kBlocks * kBytes);
}
#endif

}  // namespace
