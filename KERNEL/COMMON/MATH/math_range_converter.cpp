/*
 * Clamps a value to an input range, shapes its position there as a first, second or third power,
 * and registers the four bounds with the type system.
 */
#include "KERNEL/COMMON/MATH/math_range_converter.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

REAL32 MATH_RANGE_CONVERTER::Convert(REAL32 value, INT32 shape) const
{
    // An inverted input range works too, since both differences change sign: with bounds 10 and 0,
    // value 2 gives -8 / -10 = 0.8, and the square shape onto 100 to 200 then returns 164.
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

META_DEFINE_CLASS_BUILDER(MATH_RANGE_CONVERTER)

void MATH_RANGE_CONVERTER::DefineMetaType(META_TYPE &type)
{
    // A plain value, but neither simple nor an object: it moves attribute by attribute.
    DefineClassMetaType(type, "MATH_RANGE_CONVERTER", sizeof(MATH_RANGE_CONVERTER), nullptr);
}

void MATH_RANGE_CONVERTER::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(
        type, {"MinimumInputValue", "MaximumInputValue", "MinimumOutputValue", "MaximumOutputValue"});
}
