#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GEOMETRIC_COLLISION_MESH;

// A fixed body made from a collision mesh of a static region. It stores nothing: no physics
// engine stands behind the layer.
class SOLID_STATIC_OBJECT : public META_COUNTED_OBJECT
{
public:
    // Takes the collision mesh of the body; does nothing.
    void SetCollisionMesh(GEOMETRIC_COLLISION_MESH *mesh);

    META_DECLARE_CLASS()
};
