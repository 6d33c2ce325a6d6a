/*
 * Describes the three audio volumes to reflection and sets their starting values. The type has a
 * name and a size but no parent type, and each volume is tied by name to its offset within the
 * object.
 */
#include "COMMON/INFORMATION/game_audio_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_AUDIO_CONFIGURATION)

void GAME_AUDIO_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_AUDIO_CONFIGURATION", sizeof(GAME_AUDIO_CONFIGURATION), nullptr);
}

void GAME_AUDIO_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    // An offset is registered, not an address, so one attribute serves every object of the class.
    // The text is the name reflection knows the volume by, separate from the field's own name.
    type.AddAttribute("MenuVolume", META_FIELD_OFFSET(GAME_AUDIO_CONFIGURATION, MenuVolume),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("AmbianceVolume", META_FIELD_OFFSET(GAME_AUDIO_CONFIGURATION, AmbianceVolume),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EffectsVolume", META_FIELD_OFFSET(GAME_AUDIO_CONFIGURATION, EffectsVolume),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

GAME_AUDIO_CONFIGURATION::GAME_AUDIO_CONFIGURATION()
    : MenuVolume(0.0f), AmbianceVolume(0.0f), EffectsVolume(1.0f)
{
}

META_TYPE *GAME_AUDIO_CONFIGURATION::GetMetaType() const
{
    return GetStaticMetaType();
}
