/*
 * Ties the hash-only text key to the text hash and to the meta type system, where the hash is its
 * single persistent attribute, so the characters themselves are not kept.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

// Null is replaced here because GetTextHashCode reads the first byte without a test.
PRIMITIVE_TEXT_IDENTIFIER::PRIMITIVE_TEXT_IDENTIFIER(const char *characters)
    : Hash(GetTextHashCode(characters != nullptr ? characters : ""))
{
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_TEXT_IDENTIFIER)

void PRIMITIVE_TEXT_IDENTIFIER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_TEXT_IDENTIFIER", sizeof(PRIMITIVE_TEXT_IDENTIFIER), nullptr);
}

void PRIMITIVE_TEXT_IDENTIFIER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Hash", META_FIELD_OFFSET(PRIMITIVE_TEXT_IDENTIFIER, Hash),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
