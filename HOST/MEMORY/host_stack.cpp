/*
 * Tells whether an address lies in the calling thread's stack by comparing it with a range cached
 * per thread. A thread's first question makes FindThreadStack ask pthread for the range; later
 * ones reuse it. Under the address sanitizer, the thread's fake stack is searched too.
 */
#include "HOST/MEMORY/host_stack.h"

#include <cstddef>
#include <cstdint>

#include <pthread.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_STACK_HAS_SANITIZER_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HOST_STACK_HAS_SANITIZER_FRAMES 1
#endif
#if defined(HOST_STACK_HAS_SANITIZER_FRAMES)
#include <sanitizer/asan_interface.h>
#endif

namespace
{
// The running thread's stack, asked of the system at the thread's first question.
struct STACK_RANGE
{
    std::uintptr_t First;
    std::uintptr_t ByteCount;
    bool ItIsKnown;
};
constinit thread_local STACK_RANGE ThreadStack{0, 0, false};

__attribute__((noinline)) void FindThreadStack()
{
    // Set before asking, so that a failed query is not repeated; the range then stays empty.
    ThreadStack.ItIsKnown = true;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return;
    void *first = nullptr;
    std::size_t byte_count = 0;
    if (pthread_attr_getstack(&attributes, &first, &byte_count) == 0)
    {
        ThreadStack.First = reinterpret_cast<std::uintptr_t>(first);
        ThreadStack.ByteCount = byte_count;
    }
    pthread_attr_destroy(&attributes);
}
} // namespace

bool IsOnHostThreadStack(const void *address)
{
    if (!ThreadStack.ItIsKnown) [[unlikely]]
        FindThreadStack();
    // One unsigned comparison checks both ends: with First at 1000, address 999 wraps to a huge
    // value and fails. A byte count of 0 matches nothing.
    if (reinterpret_cast<std::uintptr_t>(address) - ThreadStack.First < ThreadStack.ByteCount)
        return true;
#if defined(HOST_STACK_HAS_SANITIZER_FRAMES)
    void *fake_stack = __asan_get_current_fake_stack();
    return fake_stack != nullptr &&
           __asan_addr_is_in_fake_stack(fake_stack, const_cast<void *>(address), nullptr, nullptr) != nullptr;
#else
    return false;
#endif
}
