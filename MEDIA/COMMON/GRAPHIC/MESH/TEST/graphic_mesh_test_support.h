#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"

#include <algorithm>
#include <string>
#include <vector>

// The vertex parameter type of the value.
inline GRAPHIC_VERTEX_PARAMETER_TYPE MakeParameterType(INT32 value)
{
    return GRAPHIC_VERTEX_PARAMETER_TYPE(value);
}

// A vertex buffer of count vertices whose slot 0 holds (i, 2i, 3i) as three reals, kept for the
// flags given; slot 1 holds (0, 1, 0) for the normal flags when they are not 0.
inline COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> MakeVertexBuffer(INT32 count, INT32 position_flags,
                                                               INT32 normal_flags = 0)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    buffer->EnableParameter(0, MakeParameterType(8), position_flags);
    if (normal_flags != 0)
        buffer->EnableParameter(1, MakeParameterType(8), normal_flags);
    buffer->SetVertexCount(count);
    for (INT32 vertex = 0; vertex < count; ++vertex)
    {
        const REAL32 value = REAL32(vertex);
        buffer->SetParameterVector3(MATH_VECTOR_3(value, 2.0f * value, 3.0f * value), vertex, 0);
        if (normal_flags != 0)
            buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), vertex, 1);
    }
    return buffer;
}

// The lines of the device that start with the text.
inline std::vector<std::string> GetLinesStartingWith(const HOST_RECORDING_DEVICE &device,
                                                     const std::string &start)
{
    std::vector<std::string> line_array;
    for (const std::string &line : device.GetLineArray())
        if (line.compare(0, start.size(), start) == 0)
            line_array.push_back(line);
    return line_array;
}

// Tells whether the device's Enter and Leave lines pair up.
inline bool HasBalancedLock(const HOST_RECORDING_DEVICE &device)
{
    const std::vector<std::string> &lines = device.GetLineArray();
    return std::count(lines.begin(), lines.end(), "Enter") == std::count(lines.begin(), lines.end(), "Leave");
}

// The meta stream of the object, written by the engine.
inline std::vector<UINT8> WriteMetaObject(META_COUNTED_OBJECT &object)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    return stream.Bytes;
}

// Reads the first object of a meta stream; "" or the error raised.
inline std::string ReadMetaObject(const std::vector<UINT8> &bytes, const META_TYPE *expected_type,
                                  COUNTED_REF_TO_<META_COUNTED_OBJECT> &object)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    object = stream.ReadObject(expected_type);
    stream.Close();
    return TakePendingErrorMessage();
}
