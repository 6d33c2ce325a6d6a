#pragma once

#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

// A recording device as the graphic system's while it lives, so that buffers read reach a
// device; none is left behind.
class GRAPHIC_MESH_FUZZ_DEVICE
{
public:
    GRAPHIC_MESH_FUZZ_DEVICE() { GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(HOST_PRESENTATION())); }
    ~GRAPHIC_MESH_FUZZ_DEVICE() { GRAPHIC_SYSTEM::SetDevice(nullptr); }
    GRAPHIC_MESH_FUZZ_DEVICE(const GRAPHIC_MESH_FUZZ_DEVICE &) = delete;
    GRAPHIC_MESH_FUZZ_DEVICE &operator=(const GRAPHIC_MESH_FUZZ_DEVICE &) = delete;
};

// Reads the first object of the input, as a meta stream, when it is of the type; null otherwise.
inline COUNTED_REF_TO_<META_COUNTED_OBJECT> ReadFuzzMeshObject(const UINT8 *bytes, size_t byte_count,
                                                               const META_TYPE *expected_type)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    stream.OpenMetaInput();
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject(expected_type));
    stream.Close();
    if (IsErrorPending())
        object = nullptr;
    ClearPendingError();
    return object;
}

// The meta stream of the object, as the engine writes it.
inline FUZZ_INPUT WriteFuzzMeshSeed(META_COUNTED_OBJECT &object, bool tag_flag)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(tag_flag);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    return GetFuzzStreamBytes(stream);
}

// A vertex buffer of count vertices with a position and a colour for the GPU, the position and
// normal kept and rewritten when cpu_write, its data filled.
inline COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> MakeFuzzVertexBuffer(INT32 count, bool cpu_write)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    const INT32 position_flags = cpu_write ? 7 : 3;
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), position_flags);
    buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), cpu_write ? 7 : 1);
    buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), 2);
    buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), 2);
    buffer->SetVertexCount(count);
    for (INT32 vertex = 0; vertex < count; ++vertex)
    {
        const REAL32 value = REAL32(vertex);
        buffer->SetParameterVector3(MATH_VECTOR_3(value, -value, 0.5f), vertex, 0);
        buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), vertex, 1);
        buffer->SetParameterConverted(MATH_VECTOR_4(255.0f, value, 0.0f, 255.0f), vertex, 2);
        buffer->SetParameterVector2(MATH_VECTOR_2(value, 1.0f), vertex, 4);
    }
    return buffer;
}

// An index buffer of the format over count vertices: triangles 0, 1, 2 and so on.
inline COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> MakeFuzzIndexBuffer(INT32 format, INT32 index_count,
                                                                 INT32 vertex_count)
{
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> buffer(new GRAPHIC_INDEX_BUFFER());
    buffer->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(format);
    buffer->SetIndexCount(index_count);
    for (INT32 index = 0; index < index_count; ++index)
        buffer->SetIndex(UINT16(index % vertex_count), index);
    return buffer;
}
