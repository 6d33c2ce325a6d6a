/*
 * Turns a bare shader name into a pool key, using the group name the pool holds at that moment; a
 * later change of group does not touch keys already built.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool_key.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"

void GRAPHIC_SHADER_POOL_KEY::SetFromName(const PRIMITIVE_TEXT &name)
{
    // A destroyed pool leaves the group empty.
    const GRAPHIC_SHADER_POOL *pool = GRAPHIC_SHADER_POOL::GetInstance();
    PRIMITIVE_TEXT key_text = pool != nullptr ? pool->GroupName : PRIMITIVE_TEXT();
    key_text.AppendCharacter('/');
    key_text.Append(name);
    // Group "Fx" and name "Glow" give "fx/glow"; an empty name gives "fx/", which GetShader
    // answers with null.
    key_text.ConvertToLowercase();
    KeyText = key_text;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_POOL_KEY)

void GRAPHIC_SHADER_POOL_KEY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_POOL_KEY", sizeof(GRAPHIC_SHADER_POOL_KEY),
                        GRAPHIC_POOL_KEY::GetStaticMetaType());
}
