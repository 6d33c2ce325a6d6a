#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

namespace
{
// Enters the reflected audio types in the type table.
void BuildAudioTypes()
{
    AUDIO_SOUND::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildAudioTypes, "BUILD_AUDIO", "MEMORY META", "QOR_KERNEL");
