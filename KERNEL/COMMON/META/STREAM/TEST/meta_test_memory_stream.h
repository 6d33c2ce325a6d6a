#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <cstring>
#include <string>
#include <vector>

// A stream over a byte vector, for tests.
class TEST_MEMORY_STREAM : public META_STREAM
{
public:
    ~TEST_MEMORY_STREAM() override
    {
        if (ItIsOpen())
            CloseBase();
    }
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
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

// The bytes the type writes for the value on a plain binary stream, item by item when asked.
inline std::vector<UINT8> WriteBinary(META_TYPE *type, void *value, bool it_is_item_wise = false)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.SetItIsItemWise(it_is_item_wise);
    type->Serialize(value, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads the bytes into the value through the type; returns the error raised, "" when none.
inline std::string ReadBinary(META_TYPE *type, void *value, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenBinaryInput();
    type->Serialize(value, stream);
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    return error;
}
