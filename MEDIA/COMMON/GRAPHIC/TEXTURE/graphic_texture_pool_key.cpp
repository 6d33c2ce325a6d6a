/*
 * Builds the lookup text under which a texture is pooled, prefixing the name with the pool's
 * current group, so that equal names in different groups give different keys. The key keeps the
 * group it was built with.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

void GRAPHIC_TEXTURE_POOL_KEY::SetKey(const PRIMITIVE_TEXT &text)
{
    // A removed pool leaves the group empty.
    const GRAPHIC_TEXTURE_POOL *pool = GRAPHIC_TEXTURE_POOL::GetInstance();
    // With group "Level" and text "Wood.TGA" the key is "level/wood.tga"; with no pool it is
    // "/wood.tga".
    PRIMITIVE_TEXT key_text = pool != nullptr ? pool->GroupName : PRIMITIVE_TEXT();
    key_text.AppendCharacter('/');
    key_text.Append(text);
    key_text.ConvertToLowercase();
    KeyText = key_text;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TEXTURE_POOL_KEY)

void GRAPHIC_TEXTURE_POOL_KEY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TEXTURE_POOL_KEY", sizeof(GRAPHIC_TEXTURE_POOL_KEY),
                        GRAPHIC_POOL_KEY::GetStaticMetaType());
}
