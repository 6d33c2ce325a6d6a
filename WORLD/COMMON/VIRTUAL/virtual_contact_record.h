#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

// What a segment cast met: the contact point, the normal there, the distance along the segment
// and a second distance, the properties of the surface and the entity hit.
class VIRTUAL_CONTACT_RECORD
{
public:
    MATH_VECTOR_3 Point;
    MATH_VECTOR_3 Normal;
    REAL32 Distance;
    REAL32 SecondDistance;
    PRIMITIVE_PROPERTY_SET PropertySet;
    COUNTED_LINK_TO_<VIRTUAL_ENTITY> Entity;

    // Empty.
    VIRTUAL_CONTACT_RECORD() { SetEmpty(); }

    // The point and both distances the largest finite float, a zero normal, no properties and
    // no entity.
    void SetEmpty()
    {
        Point = MATH_VECTOR_3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
        Normal = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        Distance = 3.4028235e38f;
        SecondDistance = 3.4028235e38f;
        PropertySet = PRIMITIVE_PROPERTY_SET();
        Entity.Reset();
    }
};
