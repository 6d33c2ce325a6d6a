// The global allocation functions: every form goes through the engine allocator.

#include "KERNEL/COMMON/MEMORY/memory.h"

#include <new>

namespace
{
void *AllocateOrNull(size_t byte_count, INT32 array_flag)
{
    // A zero-byte new must still give a non-null address, so it gets a special block, which
    // Release later recognises and keeps away from FreeMemory.
    if (byte_count == 0)
        return array_flag != 0 ? GetEmptyArrayBlock() : GetEmptyObjectBlock();
    return AllocateMemory(byte_count, array_flag);
}

void *AllocateOrThrow(size_t byte_count, INT32 array_flag)
{
    void *address = AllocateOrNull(byte_count, array_flag);
    // The throwing forms of new may not answer null, so a failed allocation becomes std::bad_alloc
    // here.
    if (address == nullptr)
        throw std::bad_alloc();
    return address;
}

void Release(void *address, INT32 array_flag)
{
    // Deleting null does nothing, and the empty blocks handed out for zero-byte requests stay
    // where they are.
    if (address == nullptr || IsEmptyBlock(address))
        return;
    FreeMemory(address, array_flag);
}

// An aligned block is a block of byte count + alignment whose result is moved up to the
// alignment; the word before the result holds the distance moved, as with
// MEMORY_ALLOCATOR::AllocateAligned, and the block is freed through its own header.
void *AllocateAlignedOrNull(size_t byte_count, std::align_val_t alignment, INT32 array_flag)
{
    size_t step = static_cast<size_t>(alignment);
    // A smaller step could leave fewer than the 4 bytes the padding word needs in front of the
    // result.
    if (step < 8)
        step = 8;
    unsigned char *block = static_cast<unsigned char *>(AllocateMemory(byte_count + step, array_flag));
    if (block == nullptr)
        return nullptr;
    // The padding runs from 1 to step and is never 0: a block that is already aligned moves up by
    // a whole step, which leaves room for the word. With step 32 and a block at 0x1008, the
    // remainder is 8, the padding 24 and the result 0x1020.
    const UINT32 padding = UINT32(step - reinterpret_cast<uintptr_t>(block) % step);
    unsigned char *result = block + padding;
    reinterpret_cast<UINT32 *>(result)[-1] = padding;
    return result;
}

void *AllocateAlignedOrThrow(size_t byte_count, std::align_val_t alignment, INT32 array_flag)
{
    void *address = AllocateAlignedOrNull(byte_count, alignment, array_flag);
    if (address == nullptr)
        throw std::bad_alloc();
    return address;
}

void ReleaseAligned(void *address, INT32 array_flag)
{
    // There is no empty-block test here: a zero-byte aligned request still allocates step bytes,
    // so its block is a real one to be freed.
    if (address == nullptr)
        return;
    unsigned char *result = static_cast<unsigned char *>(address);
    // Subtracting the stored padding gives back the address AllocateMemory returned, the one
    // FreeMemory has to receive.
    FreeMemory(result - reinterpret_cast<UINT32 *>(result)[-1], array_flag);
}
} // namespace

void *operator new(size_t byte_count)
{
    return AllocateOrThrow(byte_count, 0);
}
void *operator new[](size_t byte_count)
{
    return AllocateOrThrow(byte_count, 1);
}
// The nothrow forms report failure as null; being noexcept, they would end the program if an
// exception left them.
void *operator new(size_t byte_count, const std::nothrow_t &) noexcept
{
    return AllocateOrNull(byte_count, 0);
}
void *operator new[](size_t byte_count, const std::nothrow_t &) noexcept
{
    return AllocateOrNull(byte_count, 1);
}

void operator delete(void *address) noexcept
{
    Release(address, 0);
}
void operator delete[](void *address) noexcept
{
    Release(address, 1);
}
// The size passed by the compiler is ignored, so sized and unsized deletes take the same path.
void operator delete(void *address, size_t) noexcept
{
    Release(address, 0);
}
void operator delete[](void *address, size_t) noexcept
{
    Release(address, 1);
}
// The compiler calls this form when a constructor throws after a nothrow new.
void operator delete(void *address, const std::nothrow_t &) noexcept
{
    Release(address, 0);
}
void operator delete[](void *address, const std::nothrow_t &) noexcept
{
    Release(address, 1);
}

void *operator new(size_t byte_count, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(byte_count, alignment, 0);
}
void *operator new[](size_t byte_count, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(byte_count, alignment, 1);
}
void *operator new(size_t byte_count, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return AllocateAlignedOrNull(byte_count, alignment, 0);
}
void *operator new[](size_t byte_count, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return AllocateAlignedOrNull(byte_count, alignment, 1);
}

// Only addresses from the aligned forms of new may come here, because the word before the address
// is read as the padding.
void operator delete(void *address, std::align_val_t) noexcept
{
    ReleaseAligned(address, 0);
}
void operator delete[](void *address, std::align_val_t) noexcept
{
    ReleaseAligned(address, 1);
}
void operator delete(void *address, size_t, std::align_val_t) noexcept
{
    ReleaseAligned(address, 0);
}
void operator delete[](void *address, size_t, std::align_val_t) noexcept
{
    ReleaseAligned(address, 1);
}
void operator delete(void *address, std::align_val_t, const std::nothrow_t &) noexcept
{
    ReleaseAligned(address, 0);
}
void operator delete[](void *address, std::align_val_t, const std::nothrow_t &) noexcept
{
    ReleaseAligned(address, 1);
}
