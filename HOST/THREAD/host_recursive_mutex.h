#pragma once

#include <cstdint>
#include <mutex>

// A mutex that the thread holding it may take again (it is free after as many unlocks as
// locks), with a wait of limited time.
class HOST_RECURSIVE_MUTEX
{
public:
    // Takes the mutex, waiting as long as another thread holds it.
    void Lock();
    // Takes the mutex, waiting at most the milliseconds; false when the wait timed out.
    bool TryLock(std::uint32_t millisecond_count);
    // Gives back one lock taken by this thread.
    void Unlock();

private:
    std::recursive_timed_mutex Mutex;
};
