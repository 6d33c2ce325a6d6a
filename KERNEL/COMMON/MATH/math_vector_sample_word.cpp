/*
 * Packs a vector into 32 bits and unpacks it, the two functions being inverses up to rounding
 * while the fields stay in range.
 */
#include "KERNEL/COMMON/MATH/math_vector_sample_word.h"

namespace
{
UINT32 GetSampleField(REAL32 sample, REAL32 scale, REAL32 offset, REAL32 key)
{
    // Adding 0.5 before truncation rounds non-negative values to the nearest step: 1.5 with key
    // 0.5, offset 0 and scale 100 gives 100.
    return UINT32(INT32((sample - key - offset) * scale + 0.5f));
}
} // namespace

MATH_VECTOR_3 GetVectorFromSampleWord(UINT32 word, const MATH_VECTOR_3 &scale, const MATH_VECTOR_3 &offset,
                                      const MATH_VECTOR_3 &key)
{
    const REAL32 x = REAL32(word & 0x7FFu);
    const REAL32 y = REAL32((word >> 11) & 0x7FFu);
    const REAL32 z = REAL32(word >> 22);
    return {x / scale.X + key.X + offset.X, y / scale.Y + key.Y + offset.Y, z / scale.Z + key.Z + offset.Z};
}

UINT32 GetSampleWordFromVector(const MATH_VECTOR_3 &sample, const MATH_VECTOR_3 &scale,
                               const MATH_VECTOR_3 &offset, const MATH_VECTOR_3 &key)
{
    const UINT32 x = GetSampleField(sample.X, scale.X, offset.X, key.X) & 0x7FFu;
    const UINT32 y = GetSampleField(sample.Y, scale.Y, offset.Y, key.Y) & 0x7FFu;
    // Needs no mask, as the shift by 22 drops all but the low 10 bits.
    const UINT32 z = GetSampleField(sample.Z, scale.Z, offset.Z, key.Z);
    return x | (y << 11) | (z << 22);
}
