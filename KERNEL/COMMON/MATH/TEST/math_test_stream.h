/*
 * Backs a META_STREAM with a growable byte vector, so a test can write, inspect and read back data
 * in memory.
 */
#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"

#include <cstring>
#include <vector>

// A meta stream over a byte vector, for the stream forms of the math types.
class MATH_TEST_STREAM : public META_STREAM
{
public:
    ~MATH_TEST_STREAM() override
    {
        // Closing belongs here, because after this destructor ends virtual calls no longer reach
        // the overrides below.
        if (ItIsOpen())
            CloseBase();
    }
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
        // The vector only grows here, so rewriting earlier bytes keeps those after them.
        if (Bytes.size() < size_t(byte_index + count))
            Bytes.resize(size_t(byte_index + count));
        std::memcpy(Bytes.data() + byte_index, bytes, size_t(count));
        byte_index += count;
    }
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override
    {
        std::memcpy(bytes, Bytes.data() + byte_index, size_t(count));
        byte_index += count;
    }
    void PhysicalSetByteCount(INT32 count) override { Bytes.resize(size_t(count)); }
    void PhysicalGetByteCount(INT32 &count) override { count = INT32(Bytes.size()); }

    std::vector<UINT8> Bytes;
};
