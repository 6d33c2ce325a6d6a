/*
 * Describes the six-float vector to the meta system by name, size and attributes A to F, and
 * serialises it as one raw block, so reordering members would change the stored data.
 */
#include "KERNEL/COMMON/MATH/math_vector_6.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_VECTOR_6)

void MATH_VECTOR_6::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_VECTOR_6", sizeof(MATH_VECTOR_6));
}

void MATH_VECTOR_6::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"A", "B", "C", "D", "E", "F"});
}

void MATH_VECTOR_6::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_VECTOR_6));
}
