/*
 * Describes the hash text to the meta type system: the type is defined with its byte size and
 * META_OBJECT's type, then its three fields are added as persistent attributes by offset. The hash
 * code and its validity flag persist beside the text, so both travel as stored and nothing here
 * recomputes them.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_hash_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(PRIMITIVE_HASH_TEXT)

void PRIMITIVE_HASH_TEXT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_HASH_TEXT", sizeof(PRIMITIVE_HASH_TEXT),
                        META_OBJECT::GetStaticMetaType());
}

void PRIMITIVE_HASH_TEXT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Text", META_FIELD_OFFSET(PRIMITIVE_HASH_TEXT, Text),
                      GetStaticMetaTypeOf<PRIMITIVE_TEXT>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("HashCode", META_FIELD_OFFSET(PRIMITIVE_HASH_TEXT, HashCode),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("HashCodeIsValid", META_FIELD_OFFSET(PRIMITIVE_HASH_TEXT, HashCodeIsValid),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
