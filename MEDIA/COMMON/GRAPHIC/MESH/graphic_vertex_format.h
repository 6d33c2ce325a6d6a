#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_parameter_type.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

#include <iosfwd>

// The layout of one vertex: 28 parameter slots, each absent or present with one stored type,
// packed one after the other in slot order with no gap. Slot 0 is the position, 1 the normal,
// 2 and 3 the colours, 7 the tangent, 8 the binormal, 9 the blend weights, 10 the blend indices,
// the others texture coordinates and further data.
class GRAPHIC_VERTEX_FORMAT : public META_OBJECT
{
public:
    // The number of parameter slots.
    static constexpr INT32 PARAMETER_COUNT = 28;

    PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT> ParameterIsEnabledTable;
    PRIMITIVE_VECTOR_OF_<GRAPHIC_VERTEX_PARAMETER_TYPE, PARAMETER_COUNT> ParameterTypeTable;
    PRIMITIVE_VECTOR_OF_<INT32, PARAMETER_COUNT> ByteOffsetTable;
    PRIMITIVE_VECTOR_OF_<bool, PARAMETER_COUNT> IsCpuMutableTable;
    INT32 VertexByteCount;

    // No slot enabled, every type -1, offsets 0, nothing mutable, stride 0.
    GRAPHIC_VERTEX_FORMAT();
    // A copy of the other's tables and stride.
    GRAPHIC_VERTEX_FORMAT(const GRAPHIC_VERTEX_FORMAT &other);
    // Copies the other's tables and stride.
    GRAPHIC_VERTEX_FORMAT &operator=(const GRAPHIC_VERTEX_FORMAT &other);
    ~GRAPHIC_VERTEX_FORMAT() override = default;

    // Enables the slot with the type and the mutable flag, then lays the offsets out again.
    void EnableParameter(INT32 slot, GRAPHIC_VERTEX_PARAMETER_TYPE type, bool it_is_cpu_mutable);
    // Disables the slot, keeping its type and flag, then lays the offsets out again.
    void DisableParameter(INT32 slot);
    // Disables every slot and sets the stride to 0; types, offsets and flags stay.
    void Clear();
    // Sets each slot's offset to the sum of the sizes of the enabled slots below it, and the
    // stride to the sum over all enabled slots.
    void UpdateByteOffsets();

    // Tells whether the slot is enabled.
    bool IsEnabled(INT32 slot) const { return ParameterIsEnabledTable[slot]; }
    // The slot's byte offset within a vertex.
    INT32 GetByteOffset(INT32 slot) const { return ByteOffsetTable[slot]; }
    // The vertex stride in bytes.
    INT32 GetVertexByteCount() const { return VertexByteCount; }
    // Tells whether the stored offsets and stride are those the enabled slots lay out.
    bool HasConsistentLayout() const;
    // Appends "{slot: type, ...}" of the enabled slots to the text.
    void AppendDescription(std::string &text) const;

    GRAPHIC_DECLARE_CLASS()
    // Registers the four tables and VertexByteCount, persistent, in that order.
    static void RegisterMetaMembers(META_TYPE &type);
};
