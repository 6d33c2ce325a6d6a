/*
 * Draws triangles in an order that can be rewritten from the camera's view. Reading a mesh ends in
 * PrepareFaceSorting, which splits the index buffer in two: an untouched copy in memory and the
 * one that is drawn. SortFacesByDepth then computes a key per face centre, sorts the keys and
 * copies whole triangles from the first buffer to the second.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

GRAPHIC_TRANSPARENT_MESH::GRAPHIC_TRANSPARENT_MESH()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_TRANSPARENT_MESH::DrawPrimitives()
{
    GRAPHIC_INDEX_BUFFER *index_buffer =
        !DrawingIndexBuffer.IsNull() ? DrawingIndexBuffer.Get() : IndexBuffer.Get();
    // Without vertices or any indices there is nothing to reorder, and the base class handles the
    // draw, including one without index buffer.
    if (VertexBuffer.IsNull() || index_buffer == nullptr)
    {
        GRAPHIC_MESH::DrawPrimitives();
        return;
    }
    VertexBuffer->Bind(Shader.IsNull() ? nullptr : &Shader->VertexParameterUsage);
    DrawIndexed(*index_buffer);
}

void GRAPHIC_TRANSPARENT_MESH::Serialize(META_STREAM &stream)
{
    GRAPHIC_MESH::Serialize(stream);
    MATH_POINT_ARRAY::GetStaticMetaType()->Serialize(&FaceCenterTable, stream);
    if (IsErrorPending() || stream.ItIsOutput())
        return;
    const INT32 index_count = IndexBuffer.IsNull() ? 0 : IndexBuffer->GetIndexCount();
    // Sorting pairs centre n with indices 3n to 3n + 2, so 36 indices need exactly 12 centres.
    if (IndexBuffer.IsNull() || FaceCenterTable.GetItemCount() != index_count / 3)
    {
        const std::string message = "transparent mesh: " + std::to_string(FaceCenterTable.GetItemCount()) +
                                    " face centres for " + std::to_string(index_count) + " indices";
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.c_str());
        return;
    }
    PrepareFaceSorting();
}

void GRAPHIC_TRANSPARENT_MESH::PrepareFaceSorting()
{
    if (IndexBuffer.IsNull())
        return;
    // Expects the index buffer as it was read: a second call would take the memory copy for the
    // drawing buffer.
    DrawingIndexBuffer = IndexBuffer;
    GRAPHIC_INDEX_BUFFER_REF stored_triangles(new GRAPHIC_INDEX_BUFFER());
    stored_triangles->PrimitiveFormat = DrawingIndexBuffer->PrimitiveFormat;
    const INT32 index_count = DrawingIndexBuffer->GetIndexCount();
    stored_triangles->SetIndexCount(index_count);
    const UINT16 *index_array = DrawingIndexBuffer->LockIndexTable();
    // Indices are 16 bits wide, hence two bytes each.
    if (index_array != nullptr && index_count > 0)
        std::memcpy(stored_triangles->VertexIndexTable.GetItemArray(), index_array, size_t(index_count) * 2);
    DrawingIndexBuffer->UnlockIndexTable();
    IndexBuffer = stored_triangles;
    FaceDistanceTable.SetItemCount(index_count / 3);
}

void GRAPHIC_TRANSPARENT_MESH::SortFacesByDepth()
{
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    if (camera == nullptr || IndexBuffer.IsNull() || DrawingIndexBuffer.IsNull())
        return;
    const REAL32(&view)[4][4] = camera->ObserverMatrix.GetValue().Element;
    // The smallest of the three counts bounds the loops, so no table is read or written past its
    // end.
    const INT32 face_count = std::min({FaceCenterTable.GetItemCount(), IndexBuffer->GetIndexCount() / 3,
                                       DrawingIndexBuffer->GetIndexCount() / 3});
    FaceDistanceTable.SetItemCount(face_count);
    for (INT32 face = 0; face < face_count; ++face)
    {
        const MATH_VECTOR_3 &center = FaceCenterTable[face];
        // The third column of the view matrix gives the depth of the centre along the view axis.
        const REAL32 depth =
            center.X * view[0][2] + center.Y * view[1][2] + center.Z * view[2][2] + view[3][2];
        // Keys are whole hundredths: a depth of 2.5 becomes 250. Faces with equal keys may come
        // out in either order, as std::sort is not stable.
        FaceDistanceTable[face] = {face, INT32(std::nearbyint(depth * 100.0f))};
    }
    GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE *first = FaceDistanceTable.GetItemArray();
    std::sort(first, first + face_count,
              [](const GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE &left,
                 const GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE &right)
              { return left.DepthKey < right.DepthKey; });
    const UINT16 *source = IndexBuffer->VertexIndexTable.GetItemArray();
    UINT16 *destination = DrawingIndexBuffer->LockIndexTable();
    if (destination != nullptr)
    {
        // FaceIndex counts in the stored order, so the source must be the untouched copy. If the
        // first entry names face 4, indices 12 to 14 go to places 0 to 2, six bytes in one copy.
        for (INT32 face = 0; face < face_count; ++face)
            std::memcpy(destination + 3 * face, source + 3 * FaceDistanceTable[face].FaceIndex, 6);
    }
    DrawingIndexBuffer->UnlockIndexTable();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TRANSPARENT_MESH)

void GRAPHIC_TRANSPARENT_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TRANSPARENT_MESH", sizeof(GRAPHIC_TRANSPARENT_MESH),
                        GRAPHIC_MESH::GetStaticMetaType());
}

void GRAPHIC_TRANSPARENT_MESH::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("FaceCenterTable", META_FIELD_OFFSET(GRAPHIC_TRANSPARENT_MESH, FaceCenterTable),
                      MATH_POINT_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
