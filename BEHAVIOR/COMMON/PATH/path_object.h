#pragma once

#include "BEHAVIOR/COMMON/PATH/path_reference.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A named point of interest of a path world.
class PATH_OBJECT : public META_OBJECT
{
public:
    // The empty name, flags, number and occupants 0, position (0, 0, 0), radius 1, inner
    // radius 0, the empty property set.
    PATH_OBJECT();

    // Set the field of their name.
    void SetPosition(const MATH_VECTOR_3 &position) { Position = position; }
    void SetPosition(REAL32 x, REAL32 y, REAL32 z) { Position = MATH_VECTOR_3(x, y, z); }
    void SetRadius(REAL32 radius) { Radius = radius; }
    void SetNumber(UINT32 number) { Number = number; }

    PRIMITIVE_TEXT Name;
    UINT32 Flags;
    UINT32 Number;
    // Registered but never streamed.
    UINT32 OccupantCount;
    MATH_VECTOR_3 Position;
    REAL32 Radius;
    REAL32 InnerRadius;
    PRIMITIVE_PROPERTY_SET PropertySet;

    META_DECLARE_CLASS()
    // Adds Name, Flags, Number, OccupantCount (not persistent), Position, Radius, InnerRadius
    // and PropertySet.
    static void RegisterMetaMembers(META_TYPE &type);
};
