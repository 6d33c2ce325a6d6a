#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_object.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class GEOMETRIC_SPHERE;

// A counted array of named shapes; the items are copied with Copy when it grows.
class GEOMETRIC_OBJECT_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_OBJECT>
{
public:
    META_DECLARE_CLASS()
};

// A table of named shapes; the library gives it no operation of its own.
class GEOMETRIC_OBJECT_TABLE : public GEOMETRIC_OBJECT_ARRAY
{
public:
    META_DECLARE_CLASS()
};

// Tells whether the sphere meets the volume: always false.
bool SphereIntersectsVolume(const GEOMETRIC_SPHERE &sphere, const GEOMETRIC_OBJECT &volume);
