/*
 * Describes the quantised vector to the meta system as a value class of 6 bytes with three named
 * attributes.
 */
#include "KERNEL/COMMON/MATH/math_compressed_vector_3.h"

#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_COMPRESSED_VECTOR_3)

void MATH_COMPRESSED_VECTOR_3::DefineMetaType(META_TYPE &type)
{
    DefineMathValueMetaType(type, "MATH_COMPRESSED_VECTOR_3", sizeof(MATH_COMPRESSED_VECTOR_3));
}

// The components are INT16, so they are added singly with their own type and offset, where the
// float classes use AddMathRealAttributes. There is no Serialize here: a component without an
// attribute would not be streamed.
void MATH_COMPRESSED_VECTOR_3::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("X", META_FIELD_OFFSET(MATH_COMPRESSED_VECTOR_3, X), GetStaticMetaTypeOf<INT16>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Y", META_FIELD_OFFSET(MATH_COMPRESSED_VECTOR_3, Y), GetStaticMetaTypeOf<INT16>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Z", META_FIELD_OFFSET(MATH_COMPRESSED_VECTOR_3, Z), GetStaticMetaTypeOf<INT16>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
