#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The indices of a mesh's primitives: the primitive format and, while the buffer lives in main
// memory, the 16-bit index table. Its device buffer grows from this.
class GRAPHIC_INDEX_BUFFER : public META_OBJECT
{
public:
    // The primitive format numbers of a buffer: a list or a strip of triangles.
    static constexpr INT32 TRIANGLE_LIST_FORMAT = 4;
    static constexpr INT32 TRIANGLE_STRIP_FORMAT = 5;

    // The kind of primitive the indices make; -1 for none.
    INT32 PrimitiveFormat;
    // The indices while the buffer lives in main memory.
    PRIMITIVE_UINT16_ARRAY VertexIndexTable;

    // No format, no index.
    GRAPHIC_INDEX_BUFFER();
    ~GRAPHIC_INDEX_BUFFER() override = default;

    // Returns the number of indices.
    INT32 GetIndexCount() const { return VertexIndexTable.GetItemCount(); }
    // Returns the index at the position.
    INT32 GetIndex(INT32 index) const { return VertexIndexTable[index]; }
    // Writes the index at the position.
    void SetIndex(INT32 value, INT32 index) { VertexIndexTable[index] = UINT16(value); }
    // Resizes the index table.
    void SetIndexCount(INT32 count) { VertexIndexTable.SetItemCount(count); }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
