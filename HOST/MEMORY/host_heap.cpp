#include "HOST/MEMORY/host_heap.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool KeepHostHeap()
{
#if defined(__GLIBC__)
    // mallopt answers 1 when it takes a setting.
    return mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1;
#else
    return false;
#endif
}
