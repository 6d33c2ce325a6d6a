#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_hit.h"

// The interface of a collision provider that answers ray queries for a spatial world. The base
// finds nothing.
class SPATIAL_COLLISION_WORLD : public META_OBJECT
{
public:
    // Fills the hit record with the ray's first hit and answers true; false here.
    virtual bool IntersectRay(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray, INT32 flag);
    // The same with an extra argument of the provider's; false here.
    virtual bool IntersectRayWith(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray, INT32 flag, REAL32 extra);

    META_DECLARE_CLASS()
};
