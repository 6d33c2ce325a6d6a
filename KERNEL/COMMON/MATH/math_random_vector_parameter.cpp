/*
 * Maps a three-component vector to and from the component arrays of the shared random parameter,
 * which does the actual drawing.
 */
#include "KERNEL/COMMON/MATH/math_random_vector_parameter.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

MATH_RANDOM_VECTOR_PARAMETER::MATH_RANDOM_VECTOR_PARAMETER(const MATH_VECTOR_3 &base,
                                                           const MATH_VECTOR_3 &scale)
{
    BaseArray[0] = base.X;
    BaseArray[1] = base.Y;
    BaseArray[2] = base.Z;
    ScaleArray[0] = scale.X;
    ScaleArray[1] = scale.Y;
    ScaleArray[2] = scale.Z;
}

void MATH_RANDOM_VECTOR_PARAMETER::Sample(MATH_VECTOR_3 &value, REAL32 time) const
{
    // Each component gets its own draw, so the offsets along x, y and z are independent and one
    // sample advances the global generator by three draws.
    REAL32 component_array[3];
    SampleComponents(component_array, time);
    value = MATH_VECTOR_3(component_array[0], component_array[1], component_array[2]);
}

META_DEFINE_CLASS_BUILDER(MATH_RANDOM_VECTOR_PARAMETER)

void MATH_RANDOM_VECTOR_PARAMETER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "MATH_RANDOM_VECTOR_PARAMETER", sizeof(MATH_RANDOM_VECTOR_PARAMETER), nullptr);
}
