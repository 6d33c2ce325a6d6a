/*
 * Passes to a recursive timed mutex; each successful lock needs one Unlock on the same thread.
 */
#include "HOST/THREAD/host_recursive_mutex.h"

#include <chrono>

void HOST_RECURSIVE_MUTEX::Lock()
{
    Mutex.lock();
}

bool HOST_RECURSIVE_MUTEX::TryLock(std::uint32_t millisecond_count)
{
    return Mutex.try_lock_for(std::chrono::milliseconds(millisecond_count));
}

void HOST_RECURSIVE_MUTEX::Unlock()
{
    Mutex.unlock();
}
