/*
 * Sets up a randomised real as the one-component case of the shared parameter, whose default
 * constructor has already supplied the random range.
 */
#include "KERNEL/COMMON/MATH/math_random_real_parameter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

MATH_RANDOM_REAL_PARAMETER::MATH_RANDOM_REAL_PARAMETER(REAL32 base, REAL32 scale)
{
    BaseArray[0] = base;
    ScaleArray[0] = scale;
}

META_DEFINE_CLASS_BUILDER(MATH_RANDOM_REAL_PARAMETER)

void MATH_RANDOM_REAL_PARAMETER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "MATH_RANDOM_REAL_PARAMETER", sizeof(MATH_RANDOM_REAL_PARAMETER), nullptr);
}
