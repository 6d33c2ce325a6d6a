#include "HOST/MEMORY/host_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

namespace
{
long GetMinorFaultCount()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Allocates, fills and frees a block of the byte count; returns the page faults it took.
long FaultsOfFilledBlock(size_t byte_count)
{
    const long before = GetMinorFaultCount();
    void *block = std::malloc(byte_count);
    EXPECT_NE(block, nullptr);
    std::memset(block, 1, byte_count);
    std::free(block);
    return GetMinorFaultCount() - before;
}
} // namespace

// GCC says that the address sanitizer is on by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define HOST_HEAP_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_HEAP_TEST_SANITIZED 1
#endif
#endif

TEST(HostHeap, ALargeBlockMadeAgainReusesItsPages)
{
#if defined(HOST_HEAP_TEST_SANITIZED)
    // The sanitizer's heap takes no settings, and says so.
    EXPECT_FALSE(KeepHostHeap());
    GTEST_SKIP() << "the sanitizer's heap keeps its own pages";
#endif
    ASSERT_TRUE(KeepHostHeap());
    constexpr size_t BYTE_COUNT = 64u << 20;
    constexpr long PAGE_COUNT = long(BYTE_COUNT / 4096);
    FaultsOfFilledBlock(BYTE_COUNT);
    // The first block faulted its pages in; the second finds them in the heap.
    EXPECT_LT(FaultsOfFilledBlock(BYTE_COUNT), PAGE_COUNT / 16);
}
