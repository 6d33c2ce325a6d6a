/*
 * Turns service runs of uneven length into audio updates of one fixed length. Each run adds the
 * clock's step to PendingTime, whole steps are paid out of it, and the remainder waits for a later
 * run.
 */
#include "MEDIA/COMMON/AUDIO/audio_update_persistent_stream_callback.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

namespace
{
const PRIMITIVE_TIME UPDATE_STEP(0.1f);
} // namespace

AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK()
    : Clock(new VARIABLE_CLOCK())
{
    Clock->Reset();
}

void AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::Run()
{
    Advance(Clock->TimeStep);
    Clock->Update();
}

void AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK::Advance(const PRIMITIVE_TIME &step)
{
    // A run in which no time passed ends before it could create the audio system.
    if (step.GetSecondCount() == 0.0f)
        return;
    PendingTime += step;
    AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    // With 0.25 s pending, two updates run and 0.05 s remains. Without a system the time simply
    // stays pending.
    while (system != nullptr && PendingTime > UPDATE_STEP)
    {
        system->Update(UPDATE_STEP, true);
        PendingTime -= UPDATE_STEP;
    }
}

META_DEFINE_NAMED_CLASS(AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK, "AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK")
