/*
 * Describes the four-float vector to the meta system by name, size and component attributes, and
 * serialises it as one raw block, so the member layout is also the stored layout.
 */
#include "KERNEL/COMMON/MATH/math_vector_4.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_VECTOR_4)

void MATH_VECTOR_4::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_VECTOR_4", sizeof(MATH_VECTOR_4));
}

void MATH_VECTOR_4::RegisterMetaMembers(META_TYPE &type)
{
    AddMathRealAttributes(type, {"X", "Y", "Z", "W"});
}

void MATH_VECTOR_4::Serialize(META_STREAM &stream)
{
    SerializeMathValue(stream, this, sizeof(MATH_VECTOR_4));
}
