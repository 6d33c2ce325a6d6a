#pragma once

class GRAPHIC_MESH;

// Receives the meshes of a holder one by one, with whether they are static geometry.
class GRAPHIC_MESH_VISITOR
{
public:
    virtual ~GRAPHIC_MESH_VISITOR() = default;

    // Takes one mesh; it_is_static tells static-world geometry.
    virtual void VisitMesh(GRAPHIC_MESH &mesh, bool it_is_static) = 0;
};
