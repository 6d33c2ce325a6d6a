#include "KERNEL/COMMON/MATH/math_range_converter.h"

REAL32 MATH_RANGE_CONVERTER::Convert(REAL32 value, INT32 shape) const
{
    REAL32 position = (value - MinimumInputValue) / (MaximumInputValue - MinimumInputValue);
    if (position < 0.0f)
        position = 0.0f;
    else if (position > 1.0f)
        position = 1.0f;
    const REAL32 width = MaximumOutputValue - MinimumOutputValue;
    switch (shape)
    {
    case LINEAR_SHAPE:
        return MinimumOutputValue + width * position;
    case SQUARE_SHAPE:
        return MinimumOutputValue + position * position * width;
    case CUBE_SHAPE:
        return MinimumOutputValue + position * position * position * width;
    default:
        return 0.0f;
    }
}
