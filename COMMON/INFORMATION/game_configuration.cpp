/*
 * Keeps the player's options in one reference-counted object, created on demand, and describes its
 * four groups to the meta system as persistent fields. GetInstance and RemoveInstance share the
 * file-local pointer, which is null until first use and again after removal. RemoveInstance is
 * also registered as the module's shutdown step.
 */
#include "COMMON/INFORMATION/game_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
GAME_CONFIGURATION *Instance = nullptr;
} // namespace

REGISTER_MODULE_SHUTDOWN(GAME_CONFIGURATION::RemoveInstance, "GAME_CONFIGURATION", "MEMORY", "GAME");

META_DEFINE_CLASS_BUILDER(GAME_CONFIGURATION)

void GAME_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CONFIGURATION", sizeof(GAME_CONFIGURATION), nullptr);
}

void GAME_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("AudioConfiguration", META_FIELD_OFFSET(GAME_CONFIGURATION, AudioConfiguration),
                      GAME_AUDIO_CONFIGURATION::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VideoConfiguration", META_FIELD_OFFSET(GAME_CONFIGURATION, VideoConfiguration),
                      GAME_VIDEO_CONFIGURATION::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("JoypadConfiguration", META_FIELD_OFFSET(GAME_CONFIGURATION, JoypadConfiguration),
                      GAME_JOYPAD_CONFIGURATION::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("GameplayConfiguration", META_FIELD_OFFSET(GAME_CONFIGURATION, GameplayConfiguration),
                      GAME_GAMEPLAY_CONFIGURATION::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

GAME_CONFIGURATION *GAME_CONFIGURATION::GetInstance()
{
    if (Instance == nullptr)
    {
        Instance = new GAME_CONFIGURATION;
        // This reference belongs to the static pointer and is the one RemoveInstance gives back;
        // callers receive the pointer without a reference of their own.
        Instance->AddReference();
    }
    return Instance;
}

void GAME_CONFIGURATION::RemoveInstance()
{
    GAME_CONFIGURATION *instance = Instance;
    // The pointer is cleared before the release, so code that runs during the release cannot reach
    // the dying object through it.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}
