/*
 * Decides when two pool keys are the same entry, by exact bytes, so texts that differ only in
 * letter case are different keys.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_pool_key.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <cstring>

bool GRAPHIC_POOL_KEY::operator==(const GRAPHIC_POOL_KEY &other) const
{
    // Equal counts must come first, as they keep memcmp inside both texts. Two empty texts are
    // equal without calling it, since memcmp must not be given a null pointer even for 0 bytes.
    const INT32 count = KeyText.GetCharacterCount();
    return count == other.KeyText.GetCharacterCount() &&
           (count == 0 ||
            std::memcmp(KeyText.GetCharacters(), other.KeyText.GetCharacters(), size_t(count)) == 0);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_POOL_KEY)

void GRAPHIC_POOL_KEY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_POOL_KEY", sizeof(GRAPHIC_POOL_KEY), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_POOL_KEY::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("KeyText", META_FIELD_OFFSET(GRAPHIC_POOL_KEY, KeyText),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
