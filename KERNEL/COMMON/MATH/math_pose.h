#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;

// A rigid placement without scale: a position and an orientation.
class MATH_POSE
{
public:
    MATH_VECTOR_3 Position;
    MATH_ROTATION Orientation;

    // At the origin with the identity orientation.
    constexpr MATH_POSE() : Position(0.0f, 0.0f, 0.0f), Orientation() {}
    // Sets both parts.
    constexpr MATH_POSE(const MATH_VECTOR_3 &position, const MATH_ROTATION &orientation)
        : Position(position), Orientation(orientation)
    {
    }

    // Writes or reads the 28 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Position (MATH_VECTOR_3) and Orientation (MATH_ROTATION).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_POSE) == 28);
