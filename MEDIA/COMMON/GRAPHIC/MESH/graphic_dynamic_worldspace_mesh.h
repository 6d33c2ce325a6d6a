#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

// A mesh whose owner writes its CPU-write vertices already in world space.
class GRAPHIC_DYNAMIC_WORLDSPACE_MESH : public GRAPHIC_MESH
{
public:
    // As a new mesh.
    GRAPHIC_DYNAMIC_WORLDSPACE_MESH();
    ~GRAPHIC_DYNAMIC_WORLDSPACE_MESH() override = default;

    // Does nothing: the owner has written the vertices.
    void UpdateCpuWriteVertices() override {}

    GRAPHIC_DECLARE_CLASS()
};
