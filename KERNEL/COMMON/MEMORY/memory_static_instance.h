#pragma once

#include <new>

// Builds an allocator in static storage on first use and never destroys it, so that it
// serves allocations from static initialisation until the very end of the process.
template <typename ALLOCATOR, typename... ARGUMENTS>
ALLOCATOR &GetStaticAllocatorInstance(ARGUMENTS... arguments)
{
    alignas(ALLOCATOR) static unsigned char storage[sizeof(ALLOCATOR)];
    static ALLOCATOR *instance = new (storage) ALLOCATOR(arguments...);
    return *instance;
}
