#pragma once

#include "KERNEL/COMMON/MATH/math_compressed_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A triangle named by three unsigned 16-bit indices into a compressed point table, whose point q
// stands for q·(1 / upscale_value) + center coordinate by coordinate.
class GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE
{
public:
    UINT16 VertexIndexTable[3];

    // Returns the decoded point q·(1 / upscale_value) + center.
    static MATH_VECTOR_3 DecodePoint(const MATH_COMPRESSED_VECTOR_3 &point, const MATH_VECTOR_3 &center,
                                     REAL32 upscale_value);

    // Returns the average of the three decoded corners, their sum times 0.33333334.
    MATH_VECTOR_3 GetCenter(const MATH_COMPRESSED_VECTOR_3 *point_table, const MATH_VECTOR_3 &center,
                            REAL32 upscale_value) const;
    // Returns (P[i1] - P[i0]) × (P[i2] - P[i0]) of the decoded corners, not normalised.
    MATH_VECTOR_3 GetNormal(const MATH_COMPRESSED_VECTOR_3 *point_table, const MATH_VECTOR_3 &center,
                            REAL32 upscale_value) const;
    // normal = the normal brought to unit length, the zero vector for a null one.
    void GetUnitNormal(MATH_VECTOR_3 &normal, const MATH_COMPRESSED_VECTOR_3 *point_table,
                       const MATH_VECTOR_3 &center, REAL32 upscale_value) const;
    // Tells whether two of the three indices are equal.
    bool IsDegenerate() const;
    // point = (1 - a - b)·P[i0] + a·P[iA] + b·P[iB] over the decoded corners, with (iA, iB) =
    // (i1, i2), or (i2, i1) when swapped; nearest_index, when given, receives the index of the
    // corner nearest to it.
    void GetPoint(MATH_VECTOR_3 &point, const MATH_COMPRESSED_VECTOR_3 *point_table,
                  const MATH_VECTOR_3 &center, REAL32 upscale_value, REAL32 a, REAL32 b, bool it_is_swapped,
                  INT32 *nearest_index) const;
    // corner = the decoded corner nearest to the point GetPoint gives for the same arguments.
    void GetNearestCorner(MATH_VECTOR_3 &corner, const MATH_COMPRESSED_VECTOR_3 *point_table,
                          const MATH_VECTOR_3 &center, REAL32 upscale_value, REAL32 a, REAL32 b,
                          bool it_is_swapped) const;
    // Sets every index >= point_count to 0; tells whether one changed.
    bool ClampIndices(INT32 point_count);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE) == 6);
