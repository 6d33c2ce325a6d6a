/*
 * Builds and samples a randomised colour on top of the shared four-component parameter. The
 * constructor sets only base and scale; the random range and the empty source come from the base
 * class.
 */
#include "KERNEL/COMMON/MATH/math_random_color_parameter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

MATH_RANDOM_COLOR_PARAMETER::MATH_RANDOM_COLOR_PARAMETER(const MATH_VECTOR_4 &base,
                                                         const MATH_VECTOR_4 &scale)
{
    BaseArray[0] = base.X;
    BaseArray[1] = base.Y;
    BaseArray[2] = base.Z;
    BaseArray[3] = base.W;
    ScaleArray[0] = scale.X;
    ScaleArray[1] = scale.Y;
    ScaleArray[2] = scale.Z;
    ScaleArray[3] = scale.W;
}

void MATH_RANDOM_COLOR_PARAMETER::Sample(MATH_VECTOR_4 &value, REAL32 time) const
{
    // Sampling goes through a plain array because the shared body writes consecutive reals; X to W
    // then take components 0 to 3.
    REAL32 component_array[4];
    SampleComponents(component_array, time);
    value = MATH_VECTOR_4(component_array[0], component_array[1], component_array[2], component_array[3]);
}

META_DEFINE_CLASS_BUILDER(MATH_RANDOM_COLOR_PARAMETER)

void MATH_RANDOM_COLOR_PARAMETER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "MATH_RANDOM_COLOR_PARAMETER", sizeof(MATH_RANDOM_COLOR_PARAMETER), nullptr);
}
