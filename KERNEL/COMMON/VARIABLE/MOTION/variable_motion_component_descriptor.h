#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <bit>

// How one component of a compressed motion is quantised: a minimum, a step and a bit count
// from 0 (the component is its minimum) to 32 (the raw float), and where its field lies inside
// a sample record. In the bit-pack table it takes three words: the minimum, the step, and the
// bit count in bits 0-5 with the offset in bits 6-31.
class VARIABLE_MOTION_COMPONENT_DESCRIPTOR
{
public:
    static constexpr INT32 WORD_COUNT = 3;
    static constexpr INT32 MAXIMUM_BIT_COUNT = 32;

    REAL32 Minimum = 0.0f;
    REAL32 Step = 0.0f;
    INT32 BitCount = 0;
    INT32 BitOffset = 0;

    // Reads the three words.
    static VARIABLE_MOTION_COMPONENT_DESCRIPTOR FromWords(const UINT32 *words)
    {
        VARIABLE_MOTION_COMPONENT_DESCRIPTOR descriptor;
        descriptor.Minimum = std::bit_cast<REAL32>(words[0]);
        descriptor.Step = std::bit_cast<REAL32>(words[1]);
        descriptor.BitCount = INT32(words[2] & 0x3Fu);
        descriptor.BitOffset = INT32(words[2] >> 6);
        return descriptor;
    }
    // Writes the three words.
    void ToWords(UINT32 *words) const
    {
        words[0] = std::bit_cast<UINT32>(Minimum);
        words[1] = std::bit_cast<UINT32>(Step);
        words[2] = (UINT32(BitCount) & 0x3Fu) | (UINT32(BitOffset) << 6);
    }

    // The step count of a value: 0 below the minimum (or for a step that gives no number),
    // else (value - minimum) / step truncated toward zero, at most the limit.
    UINT32 Quantize(REAL32 value, UINT32 limit) const
    {
        if (value < Minimum)
            return 0;
        const REAL32 step_count = (value - Minimum) / Step;
        if (!(step_count >= 0.0f))
            return 0;
        if (step_count >= REAL32(limit))
            return limit;
        return UINT32(step_count);
    }
    // The value of a step count: the minimum for 0 bits, minimum + step x count otherwise.
    REAL32 Dequantize(UINT32 step_count) const
    {
        if (BitCount == 0)
            return Minimum;
        return Minimum + Step * REAL32(step_count);
    }
    // The largest step count the bits hold.
    UINT32 GetStepCountLimit() const
    {
        return BitCount >= MAXIMUM_BIT_COUNT ? 0xFFFFFFFFu : (UINT32(1) << BitCount) - 1u;
    }
    // The value the component decodes to when the value is written with its bits: exact for 32
    // bits, the minimum for 0.
    REAL32 GetDecodedValue(REAL32 value, UINT32 limit) const
    {
        if (BitCount == MAXIMUM_BIT_COUNT)
            return value;
        return Dequantize(Quantize(value, limit));
    }
};
