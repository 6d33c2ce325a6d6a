#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_object.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class GEOMETRIC_SPHERE;

// A counted array of named shapes; the items are copied with Copy when it grows.
class GEOMETRIC_OBJECT_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_OBJECT>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_OBJECT_ARRAY();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_OBJECT_ARRAY(const GEOMETRIC_OBJECT_ARRAY &other);
    GEOMETRIC_OBJECT_ARRAY &operator=(const GEOMETRIC_OBJECT_ARRAY &) = default;

    META_DECLARE_CLASS()
};

// A table of named shapes; the library gives it no operation of its own.
class GEOMETRIC_OBJECT_TABLE : public GEOMETRIC_OBJECT_ARRAY
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_OBJECT_TABLE();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_OBJECT_TABLE(const GEOMETRIC_OBJECT_TABLE &other);
    GEOMETRIC_OBJECT_TABLE &operator=(const GEOMETRIC_OBJECT_TABLE &) = default;

    META_DECLARE_CLASS()
};

// Tells whether the sphere meets the volume: always false.
bool SphereIntersectsVolume(const GEOMETRIC_SPHERE &sphere, const GEOMETRIC_OBJECT &volume);
