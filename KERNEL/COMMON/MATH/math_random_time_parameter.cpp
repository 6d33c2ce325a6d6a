/*
 * Adapts the one-component random parameter to times: values are kept and sampled as plain
 * seconds.
 */
#include "KERNEL/COMMON/MATH/math_random_time_parameter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

MATH_RANDOM_TIME_PARAMETER::MATH_RANDOM_TIME_PARAMETER(REAL32 base_seconds, REAL32 scale_seconds)
{
    BaseArray[0] = base_seconds;
    ScaleArray[0] = scale_seconds;
}

void MATH_RANDOM_TIME_PARAMETER::Sample(PRIMITIVE_TIME &value, REAL32 time) const
{
    // The draw is made in seconds and converted last, so base, scale and random factor combine as
    // reals.
    REAL32 second_count;
    SampleComponents(&second_count, time);
    value = PRIMITIVE_TIME(second_count);
}

META_DEFINE_CLASS_BUILDER(MATH_RANDOM_TIME_PARAMETER)

void MATH_RANDOM_TIME_PARAMETER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "MATH_RANDOM_TIME_PARAMETER", sizeof(MATH_RANDOM_TIME_PARAMETER), nullptr);
}
