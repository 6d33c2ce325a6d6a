/*
 * Registers the two-component vector as a plain value with two REAL32 attributes and streams it as
 * one block of bytes through the shared math value helpers.
 */
#include "KERNEL/COMMON/MATH/math_vector_2.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_VECTOR_2)

void MATH_VECTOR_2::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_VECTOR_2", sizeof(MATH_VECTOR_2));
}

void MATH_VECTOR_2::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y"});
}

void MATH_VECTOR_2::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_VECTOR_2));
}
