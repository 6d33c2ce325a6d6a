#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Maps a real from an input range onto an output range along a linear, square or cube
// response, the input first clamped to its range.
class MATH_RANGE_CONVERTER
{
public:
    // The response shapes of Convert.
    static constexpr INT32 LINEAR_SHAPE = 0;
    static constexpr INT32 SQUARE_SHAPE = 1;
    static constexpr INT32 CUBE_SHAPE = 2;

    REAL32 MinimumInputValue;
    REAL32 MaximumInputValue;
    REAL32 MinimumOutputValue;
    REAL32 MaximumOutputValue;

    // All four bounds 0.
    MATH_RANGE_CONVERTER()
        : MinimumInputValue(0.0f), MaximumInputValue(0.0f), MinimumOutputValue(0.0f), MaximumOutputValue(0.0f)
    {
    }
    // Sets the four bounds.
    MATH_RANGE_CONVERTER(REAL32 minimum_input_value, REAL32 maximum_input_value, REAL32 minimum_output_value,
                         REAL32 maximum_output_value)
        : MinimumInputValue(minimum_input_value), MaximumInputValue(maximum_input_value),
          MinimumOutputValue(minimum_output_value), MaximumOutputValue(maximum_output_value)
    {
    }

    // Returns the output of x for the shape: t = the position of x in the input range clamped
    // to [0, 1] (a NaN stays NaN), then minimum output + t^n · (output width), n = 1, 2 or 3
    // for shapes 0, 1 and 2; 0 for any other shape.
    REAL32 Convert(REAL32 value, INT32 shape) const;

    META_DECLARE_VALUE_CLASS()
    // Adds the four bounds as REAL32 attributes, through which the value is streamed and
    // written as text.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_RANGE_CONVERTER) == 16);
