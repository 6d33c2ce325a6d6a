#include "HOST/MEMORY/host_stack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace
{
int StaticValue;

// Tells whether the local of a frame below the caller's lies on the stack.
__attribute__((noinline)) bool IsDeeperLocalOnStack()
{
    volatile int local = 0;
    return IsOnHostThreadStack(const_cast<const int *>(&local));
}
} // namespace

TEST(HostStack, OnlyTheRunningThreadsFramesAreOnItsStack)
{
    int local = 0;
    void *block = std::malloc(16);
    EXPECT_TRUE(IsOnHostThreadStack(&local));
    EXPECT_TRUE(IsDeeperLocalOnStack());
    EXPECT_FALSE(IsOnHostThreadStack(block));
    EXPECT_FALSE(IsOnHostThreadStack(&StaticValue));
    EXPECT_FALSE(IsOnHostThreadStack(nullptr));

    // Another thread: its own local is on its stack, the first thread's is not.
    bool it_finds_its_local = false;
    bool it_finds_the_other_local = true;
    std::thread thread(
        [&]
        {
            int own_value = 0;
            it_finds_its_local = IsOnHostThreadStack(&own_value);
            it_finds_the_other_local = IsOnHostThreadStack(&local);
        });
    thread.join();
    EXPECT_TRUE(it_finds_its_local);
    EXPECT_FALSE(it_finds_the_other_local);
    std::free(block);
}
