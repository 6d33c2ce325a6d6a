#pragma once

#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_mesh_face_camera_distance_array.h"

// A mesh whose triangles can be sorted by their depth from the camera: it keeps the stored
// triangles in memory (IndexBuffer) and draws from a second index buffer on the device, which
// holds the stored order until SortFacesByDepth rewrites it.
class GRAPHIC_TRANSPARENT_MESH : public GRAPHIC_MESH
{
public:
    // One point per stored triangle: its centre in the mesh's space.
    MATH_POINT_ARRAY FaceCenterTable;

    // As a new mesh, no face, no drawing index buffer.
    GRAPHIC_TRANSPARENT_MESH();
    ~GRAPHIC_TRANSPARENT_MESH() override = default;

    // Draws with the drawing index buffer (the index buffer for a mesh built in code).
    void DrawPrimitives() override;

    // Writes or reads the mesh, then the face centres; after a read the triangles are prepared
    // for sorting. A face-centre count other than the index count / 3 raises an error.
    void Serialize(META_STREAM &stream);
    // The index buffer read becomes the drawing one; a copy of its indices in memory becomes
    // IndexBuffer; the distance table gets one entry per triangle.
    void PrepareFaceSorting();
    // Writes the stored triangles into the drawing index buffer from the nearest to the farthest
    // face centre in the view of the current target's top camera.
    void SortFacesByDepth();

    // The index buffer the mesh draws with; null until PrepareFaceSorting.
    GRAPHIC_INDEX_BUFFER *GetDrawingIndexBuffer() const { return DrawingIndexBuffer.Get(); }
    // The pairs of face index and depth key of the last sort.
    const GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY &GetFaceDistanceTable() const
    {
        return FaceDistanceTable;
    }

    GRAPHIC_DECLARE_CLASS()
    // Registers FaceCenterTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY FaceDistanceTable;
    GRAPHIC_INDEX_BUFFER_REF DrawingIndexBuffer;
};
