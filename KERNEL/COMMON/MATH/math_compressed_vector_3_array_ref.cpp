/*
 * Describes the counted array reference to the meta system as a reference type whose template
 * argument names the array class it points to.
 */
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    MATH_COMPRESSED_VECTOR_3_ARRAY_REF,
    META_CLASS_TYPE_OF_<MATH_COMPRESSED_VECTOR_3_ARRAY_REF,
                        META_COUNTED_HOLDER_TYPE_OF_<MATH_COMPRESSED_VECTOR_3_ARRAY_REF>>)

void MATH_COMPRESSED_VECTOR_3_ARRAY_REF::DefineMetaType(META_TYPE &type)
{
    // Asking for the array's type here makes it available whichever of the two types is requested
    // first.
    META_TYPE *array_type = MATH_COMPRESSED_VECTOR_3_ARRAY::GetStaticMetaType();
    DefineClassMetaType(type, "MATH_COMPRESSED_VECTOR_3_ARRAY_REF",
                        sizeof(MATH_COMPRESSED_VECTOR_3_ARRAY_REF), nullptr);
    type.SetItIsReference(true);
    // The expected type of the object read.
    type.AddTemplateArgument(META_QUALIFIED_TYPE(array_type, false, false, false));
}
