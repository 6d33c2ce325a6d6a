#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// An entity that holds a physics object of its own.
class VIRTUAL_CUBE : public VIRTUAL_POSITIONABLE
{
public:
    // The physics object, released with the cube.
    SOLID_DYNAMIC_OBJECT_REF SolidObject;

    // No physics object.
    VIRTUAL_CUBE() = default;
    // The physics object, the name and the representation name.
    VIRTUAL_CUBE(SOLID_DYNAMIC_OBJECT *solid_object, const PRIMITIVE_NAME &name,
                 const PRIMITIVE_NAME &representation_name);

    META_DECLARE_CLASS()
};
