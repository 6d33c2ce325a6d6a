#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

GRAPHIC_PIXEL_SHADER::GRAPHIC_PIXEL_SHADER()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_PIXEL_SHADER::BindPixelShader()
{
    const UINT32 identifier = UINT32(GetStateIdentifier());
    if (GetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX) != identifier)
        SetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX, identifier);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PIXEL_SHADER)

void GRAPHIC_PIXEL_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PIXEL_SHADER", sizeof(GRAPHIC_PIXEL_SHADER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}
