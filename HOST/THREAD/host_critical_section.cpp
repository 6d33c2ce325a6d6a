/*
 * Passes entry and leaving to a recursive mutex; each Enter needs its own Leave.
 */
#include "HOST/THREAD/host_critical_section.h"

void HOST_CRITICAL_SECTION::Enter()
{
    Mutex.lock();
}

void HOST_CRITICAL_SECTION::Leave()
{
    Mutex.unlock();
}
