#include "MEDIA/COMMON/AUDIO/audio_update_persistent_stream_callback.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

namespace
{
const PRIMITIVE_TIME UPDATE_STEP(0.1f);
} // namespace

AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK()
{
    PLATFORM_CLOCK::GetTime(ClockTime);
}

void AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::Run()
{
    PRIMITIVE_TIME time;
    PLATFORM_CLOCK::GetTime(time);
    Advance(time - ClockTime);
    ClockTime = time;
}

void AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::Advance(const PRIMITIVE_TIME &step)
{
    if (step.GetSecondCount() == 0.0f)
        return;
    PendingTime += step;
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    while (system != nullptr && PendingTime > UPDATE_STEP)
    {
        system->Update(UPDATE_STEP, true);
        PendingTime -= UPDATE_STEP;
    }
}

META_DEFINE_NAMED_CLASS(AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK, "AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK")
